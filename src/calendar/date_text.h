// The date as TAMBRO writes it, on the results page and in the record lines
// of a gas data file alike: month, day and year, without leading zeros; and
// the zero-padded numbers of print job titles.
#ifndef TAMBRO_CALENDAR_DATE_TEXT_H_
#define TAMBRO_CALENDAR_DATE_TEXT_H_

#include <cstddef>
#include <string>

#include "calendar/calendar_date.h"

namespace tambro {

// Month first ("%u-%u-%u"): the seventh of March 1991 is "3-7-1991".
// writeMonthDayYear puts at most kMaxMonthDayYearLength characters at `out`
// and gives the end of them.
inline constexpr std::size_t kMaxMonthDayYearLength = 13;  // 255-255-65535
char* writeMonthDayYear(char* out, const CalendarDate& date);
std::string monthDayYear(const CalendarDate& date);

// "%0Nu": `value` with at least `width` digits, zeros in front.
void appendZeroPadded(std::string* text, unsigned value, std::size_t width);

}  // namespace tambro

#endif  // TAMBRO_CALENDAR_DATE_TEXT_H_
