// Today's date, as the system clock gives it in local time.
#ifndef TAMBRO_SYSTEM_CLOCK_H_
#define TAMBRO_SYSTEM_CLOCK_H_

#include "calendar_date.h"

namespace tambro {

class Clock {
 public:
  virtual ~Clock() = default;
  virtual CalendarDate today() const = 0;
};

class SystemClock : public Clock {
 public:
  CalendarDate today() const override;
};

}  // namespace tambro

#endif  // TAMBRO_SYSTEM_CLOCK_H_
