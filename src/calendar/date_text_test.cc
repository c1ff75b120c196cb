#include "calendar/date_text.h"

#include <gtest/gtest.h>

#include <string>

namespace tambro {
namespace {

CalendarDate dateOf(unsigned month, unsigned day, unsigned year) {
  CalendarDate date;
  date.month = static_cast<std::uint8_t>(month);
  date.day = static_cast<std::uint8_t>(day);
  date.year = static_cast<std::uint16_t>(year);
  return date;
}

// The record's month-day-year, without zeros in front.
TEST(DateTextTest, WritesTheMonthDayYear) {
  EXPECT_EQ(monthDayYear(dateOf(3, 7, 1991)), "3-7-1991");
  EXPECT_EQ(monthDayYear(dateOf(12, 31, 2030)), "12-31-2030");
}

// "%0Nu" after what the text holds, for widths up to and past the digits
// an unsigned can have.
TEST(DateTextTest, AppendsZeroPaddedNumbers) {
  const struct {
    unsigned value;
    std::size_t width;
    std::string text;
  } kCases[] = {
      {7, 2, "07"},
      {1991, 2, "1991"},
      {0, 0, "0"},
      {0, 4, "0000"},
      {4294967295u, 4, "4294967295"},
      {4294967295u, 12, "004294967295"},
      {1000000000u, 9, "1000000000"},
      {42, 10, "0000000042"},
  };
  for (const auto& c : kCases) {
    std::string text = "x";
    appendZeroPadded(&text, c.value, c.width);
    EXPECT_EQ(text, "x" + c.text) << c.value << " " << c.width;
  }
}

}  // namespace
}  // namespace tambro
