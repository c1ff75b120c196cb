#include "calendar/calendar.h"

#include <gtest/gtest.h>

#include <string>

#include "calendar/date_text.h"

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
TEST(CalendarTest, WritesTheIsoDateOfAnyStoredValues) {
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
}

// Leap years by the Gregorian rule, and the days of every month.
TEST(CalendarTest, KnowsTheDaysOfEachMonth) {
  EXPECT_TRUE(isLeapYear(2024));
  EXPECT_TRUE(isLeapYear(2000));
  EXPECT_FALSE(isLeapYear(1900));
  EXPECT_FALSE(isLeapYear(2023));
  EXPECT_EQ(daysInMonth(2, 2024), 29u);
  EXPECT_EQ(daysInMonth(2, 1900), 28u);
  EXPECT_EQ(daysInMonth(1, 2023), 31u);
  EXPECT_EQ(daysInMonth(4, 2023), 30u);
  EXPECT_EQ(daysInMonth(12, 9999), 31u);
  EXPECT_EQ(daysInMonth(0, 2023), 0u);
  EXPECT_EQ(daysInMonth(13, 2023), 0u);
}

// Only a real day in exactly four, two and two digits.
TEST(CalendarTest, ReadsTheIsoDateOfARealDay) {
  const struct {
    std::string text;
    bool real;
  } kCases[] = {
      {"2024-02-29", true},   {"2023-02-29", false}, {"0001-01-01", true},
      {"9999-12-31", true},   {"0000-01-01", false}, {"2024-13-01", false},
      {"2024-00-10", false},  {"2024-04-31", false}, {"2024-1-01", false},
      {"2024-01-1", false},   {"2024/01/01", false}, {"+024-01-01", false},
      {"2024-01-011", false}, {"", false},           {"1900-02-29", false},
  };
  for (const auto& c : kCases) {
    const auto date = parseIsoDate(c.text);
    EXPECT_EQ(date.has_value(), c.real) << c.text;
    if (!date) continue;
    char text[kMaxIsoDateLength];
    EXPECT_EQ(std::string(text, writeIsoDate(text, *date)), c.text);
  }
  EXPECT_FALSE(isRealDate(dateOf(2, 30, 2024)));
  EXPECT_FALSE(isRealDate(dateOf(2, 0, 2024)));
  EXPECT_TRUE(isRealDate(dateOf(2, 29, 2024)));
}

TEST(CalendarTest, NamesTheMonths) {
  EXPECT_EQ(englishMonthName(1), "January");
  EXPECT_EQ(englishMonthName(2), "February");
  EXPECT_EQ(englishMonthName(12), "December");
  EXPECT_EQ(englishMonthName(0), "");
  EXPECT_EQ(englishMonthName(13), "");
}

// The record's month-day-year, without zeros in front.
TEST(CalendarTest, WritesTheMonthDayYear) {
  EXPECT_EQ(monthDayYear(dateOf(3, 7, 1991)), "3-7-1991");
  EXPECT_EQ(monthDayYear(dateOf(12, 31, 2030)), "12-31-2030");
}

// "%0Nu" after what the text holds, for widths up to and past the digits
// an unsigned can have.
TEST(CalendarTest, AppendsZeroPaddedNumbers) {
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
