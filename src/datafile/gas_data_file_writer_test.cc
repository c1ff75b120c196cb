#include "datafile/gas_data_file_writer.h"

#include <gtest/gtest.h>

#include <string>

#include "testing/readings.h"
#include "testing/scratch_directory.h"

namespace tambro {
namespace {

// A record of 7 March 1991 with these values, in the order of the line.
GasDataRecord march7(double tube, double orifice, double pressure,
                     double differential, double temperature, double gravity,
                     double flow) {
  return {.date = {.day = 7, .month = 3, .year = 1991},
          .tubeSize = tube,
          .orificeSize = orifice,
          .absolutePressure = pressure,
          .differential = differential,
          .flowingTemperature = temperature,
          .specificGravity = gravity,
          .flowRate = flow};
}

TEST(FormatRecordLineTest, WritesEveryFieldInItsPlace) {
  struct Case {
    GasDataRecord record;
    const char* line;
  };
  const Case cases[] = {
      {march7(4, 1.5, 515, 50, 60, 0.65, 1234.2),
       "3-7-1991     4        1.500     515    50     60   0.650       1234"},
      // Wider values widen their fields and are never cut.
      {{.date = {.day = 31, .month = 12, .year = 2024},
        .tubeSize = 16,
        .orificeSize = 10.25,
        .absolutePressure = 123456,
        .differential = 1500,
        .flowingTemperature = 212,
        .specificGravity = 12.5,
        .flowRate = 1234567.4},
       "12-31-2024    16        10.250   123456   1500    212   12.500     "
       "1234567"},
      {{.date = {.day = 2, .month = 1, .year = 2005},
        .tubeSize = 4,
        .orificeSize = 1.5,
        .absolutePressure = 515,
        .differential = 50,
        .flowingTemperature = 60,
        .specificGravity = 0.65,
        .flowRate = 1e20},
       "1-2-2005     4        1.500     515    50     60   0.650     "
       "100000000000000000000"},
      {march7(-4, -1.5, -515, -50, -40, -0.65, -12.6),
       "3-7-1991    -4        -1.500    -515   -50    -40   -0.650        -13"},
      {march7(0, 0, 0, 0, 0, 0, 0),
       "3-7-1991     0        0.000       0     0      0   0.000          0"},
      // Rounding as printf rounds: exact halves go to the even digit.
      {march7(2.5, 0.0625, 514.5, 49.5, -0.4, 0.3125, 0.5),
       "3-7-1991     2        0.062     514    50     -0   0.312          0"},
  };
  for (const Case& c : cases) EXPECT_EQ(formatRecordLine(c.record), c.line);
}

TEST(RecordOfTest, TakesThePressureAndFlowOfTheComputation) {
  GasMeasurement measurement;
  measurement.header.date = {.day = 7, .month = 3, .year = 1991};
  // The record takes the pressure of the computation, not the one typed.
  measurement.reading =
      readingWith(kStoredRecordReading, &MeterReading::staticPressure, 999);
  measurement.factors.absolutePressure = 515;
  measurement.factors.flowRate = 1234.2;
  EXPECT_EQ(formatRecordLine(recordOf(measurement)),
            "3-7-1991     4        1.500     515    50     60   0.650       "
            "1234");
}

// The file's end is mended before a record goes on: nothing is ever glued
// onto an old line or hidden behind an end-of-file mark, and an empty file
// gets its head as a new one would. (The header check is left out here, so
// that files without a header show the tail rules alone.)
TEST(RecordTailTest, TheStoreMendsTheEndBeforeTheRecord) {
  constexpr AppendRules kTailRules = {kRecordTailLength, &repairRecordTail};
  constexpr std::string_view kHead = "Ann\r\nWell 7\r\nDate  Tube\r\n";
  constexpr std::string_view kLine = "3-7-1991     4\r\n";
  const std::string head(kHead);
  const std::string line(kLine);
  const struct {
    const char* what;
    std::string before, after;
    StoreOutcome outcome;
  } cases[] = {
      {"whole lines", head + "1-1-1990 x\r\n", head + "1-1-1990 x\r\n" + line,
       StoreOutcome::Appended},
      {"a lone LF ends a line too", head + "1-1-1990 x\n",
       head + "1-1-1990 x\n" + line, StoreOutcome::Appended},
      {"empty", "", head + line, StoreOutcome::Created},
      {"no line end", head + "1-1-1990   1234",
       head + "1-1-1990   1234\r\n" + line, StoreOutcome::Appended},
      {"a last CR", head + "1-1-1990 x\r", head + "1-1-1990 x\r\n" + line,
       StoreOutcome::Appended},
      {"one byte", "A", "A\r\n" + line, StoreOutcome::Appended},
      {"an end-of-file mark", head + "1-1-1990 x\r\n\x1A",
       head + "1-1-1990 x\r\n" + line, StoreOutcome::Appended},
      {"a mark after no line end", head + "1-1-1990 x\x1A",
       head + "1-1-1990 x\r\n" + line, StoreOutcome::Appended},
      {"only a mark", "\x1A", head + line, StoreOutcome::Created},
  };
  for (const auto& c : cases) {
    ScratchDirectory dir;
    dir.write("gas.dat", c.before);
    const Result<StoreOutcome> stored =
        storeLine(dir / "gas.dat", kHead, kLine, kTailRules);
    ASSERT_TRUE(stored.ok()) << c.what;
    EXPECT_EQ(*stored, c.outcome) << c.what;
    EXPECT_EQ(dir.read("gas.dat"), c.after) << c.what;
    // A second store adds exactly its line.
    const Result<StoreOutcome> next =
        storeLine(dir / "gas.dat", kHead, "next\r\n", kTailRules);
    ASSERT_TRUE(next.ok()) << c.what;
    EXPECT_EQ(*next, StoreOutcome::Appended);
    EXPECT_EQ(dir.read("gas.dat"), c.after + "next\r\n") << c.what;
  }
}

// A record joins only a gas data file: one with a whole header whose third
// line is the column header, as the listing reads it (trailing spaces and
// tabs aside). Any other file with lines is left byte for byte, with the
// reason; an empty one gets the header as a new file does.
TEST(StoreRecordTest, OnlyAGasDataFileTakesARecord) {
  GasMeasurement measurement;
  measurement.header = {.operatorName = "Op",
                        .wellName = "Well",
                        .date = {.day = 7, .month = 3, .year = 1991}};
  measurement.reading = kStoredRecordReading;
  measurement.factors.absolutePressure = 515;
  measurement.factors.flowRate = 1234.2;
  const std::string columns(kColumnHeader);
  const std::string record =
      "3-7-1991     4        1.500     515    50     60   0.650       1234\r\n";
  const std::string noHeader =
      "Not a gas data file (it has no complete header)";
  const std::string notColumns =
      "Not a gas data file (its third line is not the column header)";
  const struct {
    const char* what;
    std::string before;
    std::string refusal;  // empty: the record goes on
  } cases[] = {
      {"a gas data file", "Ann\r\nWell 7\r\n" + columns + "\r\n", ""},
      {"lone LFs, trailing blanks", "Ann\nWell 7\n" + columns + " \t \n", ""},
      {"the header's line end missing", "Ann\r\nWell 7\r\n" + columns, ""},
      {"a note", "one\ntwo\nthree\n", notColumns},
      {"a copy of a passwd file",
       "root:x:0:0:root:/root:/bin/bash\n"
       "daemon:x:1:1:daemon:/usr/sbin:/usr/sbin/nologin\n"
       "bin:x:2:2:bin:/bin:/usr/sbin/nologin\n",
       notColumns},
      {"300 bytes without a line end", std::string(300, 'x'), notColumns},
      {"the column header one line late",
       "Ann\r\nWell 7\r\n\r\n" + columns + "\r\n", notColumns},
      {"a column header cut short", "Ann\r\nWell 7\r\nDate  Tube\r\n",
       notColumns},
      {"the column header with more after it",
       "Ann\r\nWell 7\r\n" + columns + "X\r\n", notColumns},
      {"the column header, blanks and more",
       "Ann\r\nWell 7\r\n" + columns + " \t x\r\n", notColumns},
      {"the column header, a long run of blanks",
       "Ann\r\nWell 7\r\n" + columns + std::string(100, ' ') + "\r\n", ""},
      {"two lines", "Op\r\nWell\r\n", noHeader},
  };
  for (const auto& c : cases) {
    ScratchDirectory dir;
    dir.write("gas.dat", c.before);
    const Result<StoreOutcome> stored =
        storeRecord(dir / "gas.dat", measurement);
    EXPECT_EQ(stored ? "" : stored.failure().reason, c.refusal) << c.what;
    if (c.refusal.empty()) {
      ASSERT_TRUE(stored.ok()) << c.what;
      EXPECT_EQ(*stored, StoreOutcome::Appended) << c.what;
      const std::string ended =
          c.before.ends_with('\n') ? c.before : c.before + "\r\n";
      EXPECT_EQ(dir.read("gas.dat"), ended + record) << c.what;
    } else {
      EXPECT_EQ(dir.read("gas.dat"), c.before) << c.what;
    }
  }
}

}  // namespace
}  // namespace tambro
