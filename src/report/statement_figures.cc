#include "report/statement_figures.h"

#include <algorithm>

#include "calendar/calendar.h"

namespace tambro {

MonthTally::MonthTally(StatementMonth month)
    : month_(month), days_(daysInMonth(month.month, month.year)) {}

TallyTake MonthTally::add(const CalendarDate& date, double flowRateMcfd) {
  if (date.month != month_.month || date.year != month_.year)
    return TallyTake::OtherMonth;
  if (date.day < 1 || date.day > days_) return TallyTake::NotADate;
  ++records_;
  rateSums_[date.day - 1] += flowRateMcfd;
  ++rateCounts_[date.day - 1];
  return TallyTake::Counted;
}

StatementFigures MonthTally::figures() const {
  StatementFigures figures;
  figures.records = records_;
  for (unsigned day = 0; day < days_; ++day) {
    if (rateCounts_[day] == 0) continue;
    // A day of several records stands at their mean rate.
    const double rate = rateSums_[day] / static_cast<double>(rateCounts_[day]);
    ++figures.days;
    figures.volumeMcf += rate;
    figures.minMcfd = figures.minMcfd ? std::min(*figures.minMcfd, rate) : rate;
    figures.maxMcfd = figures.maxMcfd ? std::max(*figures.maxMcfd, rate) : rate;
  }
  figures.missing = days_ - figures.days;
  if (figures.days > 0)
    figures.meanMcfd = figures.volumeMcf / static_cast<double>(figures.days);
  return figures;
}

}  // namespace tambro
