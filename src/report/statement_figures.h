// The figures of one well's month for the month's statement: how many of
// its records fall in the month, the days they cover and the days with
// none, and the volume, each day's rate standing for one day's flow.
#ifndef TAMBRO_REPORT_STATEMENT_FIGURES_H_
#define TAMBRO_REPORT_STATEMENT_FIGURES_H_

#include <array>
#include <cstddef>
#include <optional>

#include "calendar/calendar_date.h"

namespace tambro {

// A month of a year, 1 to 12 of 1 to 9999.
struct StatementMonth {
  unsigned year = 0;
  unsigned month = 0;
};

struct StatementFigures {
  std::size_t records = 0;  // records dated in the month
  unsigned days = 0;        // days with at least one record
  unsigned missing = 0;     // the month's other days
  double volumeMcf = 0;     // the days' rates summed in date order
  // None when no day has a record.
  std::optional<double> meanMcfd;
  std::optional<double> minMcfd;
  std::optional<double> maxMcfd;
};

// What became of a record handed to a tally.
enum class TallyTake {
  Counted,     // dated in the month
  OtherMonth,  // passed over
  NotADate,    // of the month, but on a day it does not have
};

// Gathers a well's records of the month one at a time, in file order, in
// memory of one month's days whatever the number of records.
class MonthTally {
 public:
  explicit MonthTally(StatementMonth month);

  TallyTake add(const CalendarDate& date, double flowRateMcfd);
  StatementFigures figures() const;

 private:
  static constexpr std::size_t kLongestMonth = 31;

  StatementMonth month_;
  unsigned days_;  // in the month
  std::size_t records_ = 0;
  // A day's rates summed in file order, and their count.
  std::array<double, kLongestMonth> rateSums_{};
  std::array<std::size_t, kLongestMonth> rateCounts_{};
};

}  // namespace tambro

#endif  // TAMBRO_REPORT_STATEMENT_FIGURES_H_
