// Today's date, as the system clock gives it in local time, or as the
// operator sets it for a run.
#ifndef TAMBRO_SYSTEM_CLOCK_H_
#define TAMBRO_SYSTEM_CLOCK_H_

#include "calendar/calendar_date.h"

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

// A clock stopped at one day: the day the measurements of a run were taken,
// when charts are typed in later. It changes nothing for other programs, as
// setting the system's date would.
class FixedClock : public Clock {
 public:
  explicit FixedClock(const CalendarDate& date) : date_(date) {}
  CalendarDate today() const override { return date_; }

 private:
  CalendarDate date_;
};

}  // namespace tambro

#endif  // TAMBRO_SYSTEM_CLOCK_H_
