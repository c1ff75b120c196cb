/*
 * Turns the system's current time into a calendar date in the process's local time zone.
 */
#include <time.h>

#include "system/clock.h"

namespace tambro {

CalendarDate SystemClock::today() const {
  const time_t now = time(nullptr);
  struct tm local {};
  localtime_r(&now, &local);
  CalendarDate date;
  date.day = static_cast<std::uint8_t>(local.tm_mday);
  // tm counts months from 0 and years from 1900: tm_mon 11 gives 12, tm_year 124 gives 2024.
  date.month = static_cast<std::uint8_t>(local.tm_mon + 1);
  date.year = static_cast<std::uint16_t>(local.tm_year + 1900);
  return date;
}

}  // namespace tambro
