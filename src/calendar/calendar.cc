/*
 * Answers calendar questions with std::chrono's rules and converts dates to and from ISO text.
 * Reading a date ends in isRealDate, which rests on daysInMonth, so the length of a month is
 * decided in one place. Writing does no such check.
 */
#include "calendar/calendar.h"

#include <chrono>

#include "numbers/decimal_number.h"
#include "numbers/fixed_point_text.h"

namespace tambro {
namespace {

// Exactly `count` decimal digits from `from`.
bool readDigits(std::string_view text, std::size_t from, std::size_t count,
                unsigned* value) {
  // substr throws when `from` lies past the end, so the caller checks the length first.
  const LeadingDigits digits = leadingDigits(text.substr(from), count);
  *value = digits.value;
  return digits.count == count;
}

}  // namespace

bool isLeapYear(unsigned year) {
  // The remainder stays within std::chrono::year's range and changes no answer: leap years repeat
  // every 400 years, and 10000 is 25 times 400.
  return std::chrono::year(static_cast<int>(year % 10000)).is_leap();
}

unsigned daysInMonth(unsigned month, unsigned year) {
  if (month < 1 || month > 12) return 0;
  const std::chrono::year_month_day_last last{
      std::chrono::year(static_cast<int>(year % 10000)),
      std::chrono::month_day_last(std::chrono::month(month))};
  return static_cast<unsigned>(last.day());
}

bool isRealDate(const CalendarDate& date) {
  // A month outside 1 to 12 has 0 days, so no day can pass and the month needs no test of its own.
  return date.year >= 1 && date.year <= 9999 && date.day >= 1 &&
         date.day <= daysInMonth(date.month, date.year);
}

std::optional<CalendarDate> parseIsoDate(std::string_view text) {
  unsigned year = 0, month = 0, day = 0;
  // The length is tested first, so the indexing and the digit reads stay inside the text.
  if (text.size() != 10 || text[4] != '-' || text[7] != '-' ||
      !readDigits(text, 0, 4, &year) || !readDigits(text, 5, 2, &month) ||
      !readDigits(text, 8, 2, &day) || month > 12 || day > 31)
    return std::nullopt;
  const CalendarDate date{.day = static_cast<std::uint8_t>(day),
                          .month = static_cast<std::uint8_t>(month),
                          .year = static_cast<std::uint16_t>(year)};
  // Refuses what has the right form but does not exist, such as 2026-02-30 or year 0000.
  if (!isRealDate(date)) return std::nullopt;
  return date;
}

char* writeIsoDate(char* out, const CalendarDate& date) {
  out = writeZeroPadded(out, date.year, 4);
  *out++ = '-';
  out = writeZeroPadded(out, date.month, 2);
  *out++ = '-';
  return writeZeroPadded(out, date.day, 2);
}

std::string_view englishMonthName(unsigned month) {
  constexpr std::string_view kNames[] = {
      "January", "February", "March",     "April",   "May",      "June",
      "July",    "August",   "September", "October", "November", "December"};
  return month >= 1 && month <= 12 ? kNames[month - 1] : std::string_view();
}

}  // namespace tambro
