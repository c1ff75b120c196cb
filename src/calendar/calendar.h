// The Gregorian calendar as TAMBRO reads and writes it: leap years, the
// days of a month, a real day, the ISO 8601 date's text and its reading,
// and the English month names.
#ifndef TAMBRO_CALENDAR_CALENDAR_H_
#define TAMBRO_CALENDAR_CALENDAR_H_

#include <cstddef>
#include <optional>
#include <string_view>

#include "calendar/calendar_date.h"

namespace tambro {

[[nodiscard]] bool isLeapYear(unsigned year);
// 28 to 31 for a month of 1 to 12; 0 for any other month.
[[nodiscard]] unsigned daysInMonth(unsigned month, unsigned year);
// A day that exists, from 0001-01-01 to 9999-12-31.
[[nodiscard]] bool isRealDate(const CalendarDate& date);

// Exactly "YYYY-MM-DD" of a real day; none for anything else.
[[nodiscard]] std::optional<CalendarDate> parseIsoDate(std::string_view text);

// Year first with zeros in front ("%04u-%02u-%02u"): "1991-03-07". The
// stored values are written whatever they are, so 0-0-0 is "0000-00-00".
// writeIsoDate puts at most kMaxIsoDateLength characters at `out` and gives
// the end of them.
inline constexpr std::size_t kMaxIsoDateLength = 13;  // 65535-255-255
char* writeIsoDate(char* out, const CalendarDate& date);

// "January" to "December" for 1 to 12; empty for any other month.
[[nodiscard]] std::string_view englishMonthName(unsigned month);

}  // namespace tambro

#endif  // TAMBRO_CALENDAR_CALENDAR_H_
