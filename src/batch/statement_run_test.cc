/*
 * Runs the whole statement over small files in a scratch directory and compares output, messages
 * and result exactly. The fixture writes the files before each test, and runOf collects both
 * streams in memory. Between them the tests cover files that are skipped while the run goes on, a
 * CSV run with nothing to tell of, an output that fills up, and a terminal.
 */
#include "batch/statement_run.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "testing/memory_sink.h"
#include "testing/sample_lines.h"
#include "testing/scratch_directory.h"

namespace tambro {
namespace {

std::string dataFile(const std::string& well, const std::string& records,
                     const std::string& columns = kColumns) {
  return "Ann\r\n" + well + "\r\n" + columns + "\r\n" + records;
}

struct StatementOutcome {
  bool complete;
  std::string output;
  std::string messages;
};

// `room` is how many bytes the output takes before it fails, with npos for no limit. `terminal`
// sets both streams alike.
StatementOutcome runOf(const StatementRequest& request,
                       std::size_t room = std::string::npos,
                       bool terminal = false) {
  MemorySink output;
  output.room = room;
  MemorySink messages;
  const StatementStreams streams{.output = output,
                                 .messages = messages,
                                 .characterSet = CharacterSet::Utf8,
                                 .outputIsTerminal = terminal,
                                 .messagesAreTerminal = terminal};
  const bool complete = runStatement(request, streams);
  return {complete, output.bytes, messages.bytes};
}

const std::string kHeading =
    "Monthly statement for February 2024 (29 days)\n"
    "\n"
    "Well                   Operator         Days Missing  Mean mcfd   Volume "
    "mcf\n";

class StatementRunTest : public testing::Test {
 protected:
  StatementRunTest() {
    // Records of January 31 and March 1 lie just outside February, and their 9999 would stand out
    // in the figures if counted. February 3 has two records, and February 30 has the form of a
    // date but is no real day.
    dir_.write("a.dat",
               dataFile("Well A",
                        "1-31-2024     4        1.500     515    50     60   "
                        "0.650       9999\r\n"
                        "2-1-2024     4        1.500     515    50     60   "
                        "0.650       1000\r\n"
                        "no record here\r\n"
                        "2-3-2024 4 1.5 515 50 60 0.65 100.5\r\n"
                        "2-3-2024 4 1.5 515 50 60 0.65 99.5\r\n"
                        "2-30-2024 4 1.5 515 50 60 0.65 7\r\n"
                        "3-1-2024     4        1.500     515    50     60   "
                        "0.650       9999\r\n"));
    // A column header with spaces and a tab after it is still the header.
    dir_.write("b.dat", dataFile("Well B", "", kColumns + "  \t"));
    dir_.write("notes.txt", "one\r\ntwo\r\nthree\r\n");
    // Text other than spaces and tabs after the column header makes it another line, so this file
    // is refused although the header's words are all there.
    dir_.write("longer.dat", dataFile("Well C", "", kColumns + " x"));
  }

  std::string path(const std::string& name) const { return dir_ / name; }

  ScratchDirectory dir_;
};

TEST_F(StatementRunTest, GivesALineAFileThatReadsAndTellsOfTheRest) {
  const StatementOutcome run =
      runOf({.month = {.year = 2024, .month = 2},
             .files = {path("a.dat"), path("missing.dat"), path("notes.txt"),
                       path("longer.dat"), path("b.dat")}});
  // February 3 counts as one day of about 100, so with the 1000 of February 1 the volume is 1100
  // and the mean over 2 days is 550; adding up both of its records would give 1200. The total's 56
  // missing days are 27 and 29, and the refused files have no part in it.
  EXPECT_EQ(run.output,
            kHeading +
                "Well A                 Ann                 2      27       "
                " 550         1100\n"
                "Well B                 Ann                 0      29       "
                "                0\n"
                "\n"
                "Total (2 files)                            2      56       "
                "             1100\n");
  // The messages follow the order of the files and, within a.dat, of its lines. The records
  // outside the month bring no message.
  EXPECT_EQ(run.messages, "tambro: " + path("a.dat") +
                              ":6: not a record\n"
                              "tambro: " +
                              path("a.dat") +
                              ":9: not a date\n"
                              "tambro: " +
                              path("missing.dat") +
                              ": No such file or directory\n"
                              "tambro: " +
                              path("notes.txt") +
                              ": not a gas data file\n"
                              "tambro: " +
                              path("longer.dat") + ": not a gas data file\n");
  EXPECT_FALSE(run.complete);
}

TEST_F(StatementRunTest, WritesTheCsvRowsAndIsCompleteWhenAllReads) {
  const StatementOutcome run = runOf({.month = {.year = 2024, .month = 2},
                                      .format = StatementFormat::Csv,
                                      .files = {path("b.dat"), path("b.dat")}});
  // A file without records still has its row: 0 days, all 29 missing, and the mean, least and
  // greatest left empty, while the volume is 0. Naming the file twice gives two rows, and the CSV
  // has no total.
  const std::string row = path("b.dat") + ",Ann,Well B,2024-02,0,0,29,,,,0\r\n";
  EXPECT_EQ(run.output,
            "file,operator,well,month,records,days,missing,mean_mcfd,min_mcfd,"
            "max_mcfd,volume_mcf\r\n" +
                row + row);
  EXPECT_EQ(run.messages, "");
  EXPECT_TRUE(run.complete);
}

// The heading fits, but the 10 bytes left are too few for the first well's line, and none of that
// line is kept. The run stops before missing.dat is opened, so the failed output is the only thing
// told of, and only once.
TEST_F(StatementRunTest, StopsAtAnOutputThatFails) {
  const StatementOutcome run =
      runOf({.month = {.year = 2024, .month = 2},
             .files = {path("b.dat"), path("missing.dat")}},
            kHeading.size() + 10);
  EXPECT_EQ(run.output, kHeading);
  EXPECT_EQ(run.messages, "tambro: standard output: No space left on device\n");
  EXPECT_FALSE(run.complete);
}

TEST_F(StatementRunTest, ShowsNamesSafelyOnATerminal) {
  // The escape byte makes the name unfit to show as it is; the message has a question mark in its
  // place and the rest of the name unchanged.
  const std::string name = path("w\x1b[6n.dat");
  dir_.write("w\x1b[6n.dat", "one\r\n");
  const StatementOutcome run = runOf({.month = {.year = 2024, .month = 2},
                                      .format = StatementFormat::Csv,
                                      .files = {name}},
                                     std::string::npos, true);
  EXPECT_EQ(run.messages,
            "tambro: " + path("w?[6n.dat") + ": not a gas data file\n");
}

}  // namespace
}  // namespace tambro
