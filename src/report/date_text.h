// The date as TAMBRO writes it, on the results page and in the record lines
// of a gas data file alike: month, day and year, without leading zeros.
#ifndef TAMBRO_REPORT_DATE_TEXT_H_
#define TAMBRO_REPORT_DATE_TEXT_H_

#include <string>

#include "gas_measurement.h"

namespace tambro {

// Month first ("%u-%u-%u"): the seventh of March 1991 is "3-7-1991".
void appendMonthDayYear(std::string* text, const CalendarDate& date);
std::string monthDayYear(const CalendarDate& date);

}  // namespace tambro

#endif  // TAMBRO_REPORT_DATE_TEXT_H_
