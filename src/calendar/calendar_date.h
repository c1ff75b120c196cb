// A day of the calendar, as the clock gives it and as the run header and
// the gas data file's records keep it. Plain data.
#ifndef TAMBRO_CALENDAR_CALENDAR_DATE_H_
#define TAMBRO_CALENDAR_CALENDAR_DATE_H_

#include <cstdint>

namespace tambro {

struct CalendarDate {
  std::uint8_t day = 0;
  std::uint8_t month = 0;
  std::uint16_t year = 0;  // four digits, e.g. 1991
};

}  // namespace tambro

#endif  // TAMBRO_CALENDAR_CALENDAR_DATE_H_
