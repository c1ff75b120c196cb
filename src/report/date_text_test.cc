#include "report/date_text.h"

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

// Zeros in front up to the width, and a field wider than its width whole.
TEST(DateTextTest, WritesTheIsoDateOfAnyStoredValues) {
  const struct {
    CalendarDate date;
    std::string text;
  } kCases[] = {
      {dateOf(3, 7, 1991), "1991-03-07"},
      {dateOf(12, 31, 2030), "2030-12-31"},
      {dateOf(0, 0, 0), "0000-00-00"},
      {dateOf(5, 9, 123), "0123-05-09"},
      {dateOf(100, 255, 9999), "9999-100-255"},
      {dateOf(255, 255, 65535), "65535-255-255"},
      {dateOf(10, 10, 10000), "10000-10-10"},
  };
  for (const auto& c : kCases) {
    char text[kMaxIsoDateLength];
    EXPECT_EQ(std::string(text, writeIsoDate(text, c.date)), c.text);
  }
  EXPECT_EQ(monthDayYear(dateOf(3, 7, 1991)), "3-7-1991");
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
