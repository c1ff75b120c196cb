#include "report/statement_figures.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace tambro {
namespace {

CalendarDate day(unsigned month, unsigned d, unsigned year) {
  return {.day = static_cast<std::uint8_t>(d),
          .month = static_cast<std::uint8_t>(month),
          .year = static_cast<std::uint16_t>(year)};
}

struct Reading {
  CalendarDate date;
  double rate;
};

TEST(MonthTallyTest, GivesTheMonthsFiguresFromItsDaysRates) {
  MonthTally tally({.year = 2024, .month = 2});
  const std::vector<Reading> readings = {
      {day(2, 3, 2024), 100},
      {day(1, 31, 2024), 5000},  // the month before
      {day(2, 1, 2024), 400},
      {day(2, 3, 2024), 300},   // a second record the same day
      {day(2, 29, 2024), 50},   // the leap day
      {day(3, 1, 2024), 7000},  // the month after
      {day(2, 3, 2023), 9000},  // the month a year before
  };
  for (const Reading& r : readings) tally.add(r.date, r.rate);
  const StatementFigures f = tally.figures();
  EXPECT_EQ(f.records, 4u);
  EXPECT_EQ(f.days, 3u);
  EXPECT_EQ(f.missing, 26u);
  // Days 1, 3 and 29 at 400, (100 + 300) / 2 and 50.
  EXPECT_EQ(f.volumeMcf, 650);
  EXPECT_EQ(f.meanMcfd, 650.0 / 3);
  EXPECT_EQ(f.minMcfd, 50);
  EXPECT_EQ(f.maxMcfd, 400);
}

TEST(MonthTallyTest, TellsRecordsOfOtherMonthsAndDaysTheMonthHasNot) {
  struct Case {
    CalendarDate date;
    TallyTake take;
  };
  MonthTally tally({.year = 2023, .month = 2});
  for (const Case& c : {
           Case{day(2, 28, 2023), TallyTake::Counted},
           Case{day(2, 1, 2023), TallyTake::Counted},
           Case{day(2, 29, 2023), TallyTake::NotADate},
           Case{day(2, 30, 2023), TallyTake::NotADate},
           Case{day(2, 0, 2023), TallyTake::NotADate},
           Case{day(2, 255, 2023), TallyTake::NotADate},
           Case{day(2, 28, 2024), TallyTake::OtherMonth},
           Case{day(3, 1, 2023), TallyTake::OtherMonth},
           Case{day(0, 1, 2023), TallyTake::OtherMonth},
       }) {
    EXPECT_EQ(tally.add(c.date, 1), c.take)
        << int(c.date.month) << "-" << int(c.date.day);
  }
  EXPECT_EQ(tally.figures().records, 2u);
}

TEST(MonthTallyTest, AMonthWithoutRecordsHasAVolumeOfZeroAndNoRates) {
  MonthTally tally({.year = 1991, .month = 4});
  tally.add(day(3, 7, 1991), 1234);
  const StatementFigures f = tally.figures();
  EXPECT_EQ(f.records, 0u);
  EXPECT_EQ(f.days, 0u);
  EXPECT_EQ(f.missing, 30u);
  EXPECT_EQ(f.volumeMcf, 0);
  EXPECT_EQ(f.meanMcfd, std::nullopt);
  EXPECT_EQ(f.minMcfd, std::nullopt);
  EXPECT_EQ(f.maxMcfd, std::nullopt);
}

TEST(MonthTallyTest, SumsADaysRatesInFileOrderAndTheDaysInDateOrder) {
  // 1e16 + 1 is a tie that rounds back to 1e16, while 1 + 1 + 1e16 is
  // 1e16 + 2: the order of the sums shows in the last digit.
  MonthTally byDay({.year = 2024, .month = 1});
  byDay.add(day(1, 5, 2024), 1e16);
  byDay.add(day(1, 5, 2024), 1);
  byDay.add(day(1, 5, 2024), 1);
  EXPECT_EQ(byDay.figures().volumeMcf, 1e16 / 3);

  // Days 2 and 3 come first in the file, day 1 first in the sum.
  MonthTally byDate({.year = 2024, .month = 1});
  byDate.add(day(1, 2, 2024), 1);
  byDate.add(day(1, 3, 2024), 1);
  byDate.add(day(1, 1, 2024), 1e16);
  EXPECT_EQ(byDate.figures().volumeMcf, 1e16);
}

}  // namespace
}  // namespace tambro
