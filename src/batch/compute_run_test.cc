/*
 * Runs the compute batch over CSV text held in memory and checks the bytes written, the messages
 * told and the result returned. One helper feeds a source to computeRows with sinks that keep or
 * refuse bytes, and the tests compare what it hands back with literal text, with a run on one
 * thread, or with the doubles computeFlow gives for the same readings. The storing tests also read
 * back the gas data files that rows were appended to, so they work inside a scratch folder: file
 * names in rows are relative to the current one.
 */
#include "batch/compute_run.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <charconv>
#include <random>
#include <string>
#include <vector>

#include "batch/aga8_fpv_method.h"
#include "csv/csv_reader.h"
#include "flow/flow_equation.h"
#include "flow/orifice_factor_table.h"
#include "testing/memory_source.h"
#include "testing/scratch_directory.h"

namespace tambro {
namespace {

// Bytes kept in memory, or refused after the first `room` of them as a
// full disk would.
struct MemorySink : ByteSink {
  std::string bytes;
  std::size_t room = std::string::npos;
  // Once set it stays set: later writes are dropped, even ones short enough to fit.
  Status failed;
  void write(std::string_view more) override {
    if (!failed.ok()) return;
    // A write that would pass the room is refused whole, so bytes ends at the edge of an earlier
    // write and never holds part of one. With room left at npos the test cannot be true and the
    // sink takes everything.
    if (bytes.size() + more.size() > room)
      failed = callFailed("write", ENOSPC);
    else
      bytes += more;
  }
  Status status() const override { return failed; }
};

struct Outcome {
  std::string output;
  std::string messages;
  bool complete = false;
};

// The request is taken by value because its date is replaced below. The one terminal argument
// serves both streams, while room limits the output alone, so messages can still be told after the
// output has failed.
Outcome compute(const std::string& csv, ComputeRequest request = {},
                std::optional<CharacterSet> terminal = std::nullopt,
                std::size_t room = std::string::npos) {
  MemorySource source(csv, 7);
  MemorySink output;
  output.room = room;
  MemorySink messages;
  // This is 7 March 1991: a row stored without a date of its own is expected in its file as
  // 3-7-1991.
  request.date = {7, 3, 1991};
  // The streams hold references to both sinks, which therefore have to outlive the call to
  // computeRows.
  const ComputeStreams streams{output, "standard output", messages, terminal,
                               terminal};
  Outcome outcome;
  outcome.complete = computeRows(source, "in.csv", request, streams);
  outcome.output = output.bytes;
  outcome.messages = messages.bytes;
  return outcome;
}

ComputeRequest storing() {
  ComputeRequest request;
  request.store = true;
  return request;
}

// The columns in the order they are added when the input has none of them. An input column with
// one of these names is filled where it stands instead.
const std::string kComputed = "fb,fpb,ftf,fg,fpv,y,fr,c_prime,flow_mcfd";
// For tube 4, orifice 2, gravity 0.6, 60 degrees, 100 psia and 25 inches at base 14.73: fg is the
// root of 1/0.6, c_prime is 842.12 x 1.29099 x 1.00079 = 1088.03, and the flow is that times the
// root of 100 x 25, which is 50, times 24 hours over 1000, giving 1305.64.
const std::string kWorkedExampleComputed =
    "842.12,1,1,1.2909944487358056,1,1,1.00079,1088.0311112430804,"
    "1305.6373334916966";

TEST(ComputeRunTest, WritesEachRowWithItsFactorsAndTellsEachRefusal) {
  const Outcome outcome = compute(
      "\xEF\xBB\xBFwell,tube_in,orifice_in,gravity,temperature_f,"
      "static_psia,differential_inh2o,flow_mcfd\r\n"
      "\"North, \"\"7\"\"\",4,2.0,0.6,60,100,25,old\r\n"
      "\r\n"
      "\"two\nlines\",4,2.875,0.6,60,100,25,\n"
      "x,4\r"
      "B,4,2,.6,6e1,1e2,25,\n",
      [] {
        ComputeRequest request;
        request.basePressure = 14.73;
        return request;
      }());
  // The mark is gone, the blank line leaves nothing and each row ends in CRLF. The input's own
  // flow_mcfd column keeps its place and its old value is overwritten, so only the other eight
  // columns are appended. Readings keep their own spelling, such as 6e1.
  EXPECT_EQ(outcome.output,
            "well,tube_in,orifice_in,gravity,temperature_f,static_psia,"
            "differential_inh2o,flow_mcfd,fb,fpb,ftf,fg,fpv,y,fr,c_prime\r\n"
            "\"North, \"\"7\"\"\",4,2.0,0.6,60,100,25,1305.6373334916966,"
            "842.12,1,1,1.2909944487358056,1,1,1.00079,1088.0311112430804\r\n"
            "B,4,2,.6,6e1,1e2,25,1305.6373334916966,842.12,1,1,"
            "1.2909944487358056,1,1,1.00079,1088.0311112430804\r\n");
  EXPECT_EQ(outcome.messages,
            "tambro: in.csv:4: no orifice factor for tube 4 and orifice 2.875\n"
            "tambro: in.csv:6: 2 fields where the header has 8\n");
  EXPECT_FALSE(outcome.complete);
}

TEST(ComputeRunTest, RefusesAHeaderOrAnUnendedQuoteWithNothingOut) {
  const std::string readings =
      "tube_in,orifice_in,base_psia,gravity,temperature_f,static_psia,"
      "differential_inh2o";
  const struct {
    std::string csv;
    std::string output;
    std::string messages;
  } cases[] = {
      {"", "", "tambro: in.csv:1: no column 'tube_in'\n"},
      {"\n\n", "", "tambro: in.csv:1: no column 'tube_in'\n"},
      {"\n\n" + readings + ",gravity\n", "",
       "tambro: in.csv:3: column 'gravity' appears twice\n"},
      {"tube_in,\"orifice\n", "",
       "tambro: in.csv:1: a quoted field does not end\n"},
      {readings + "\n4,2,14.73,.6,60,100,25\n\"4\n\n",
       readings + "," + kComputed + "\r\n4,2,14.73,.6,60,100,25," +
           kWorkedExampleComputed + "\r\n",
       "tambro: in.csv:3: a quoted field does not end\n"},
  };
  for (const auto& c : cases) {
    const Outcome outcome = compute(c.csv);
    EXPECT_EQ(outcome.output, c.output) << c.csv;
    EXPECT_EQ(outcome.messages, c.messages) << c.csv;
    EXPECT_FALSE(outcome.complete);
  }
  // The same header passes without storing; the file column is required only when rows are to be
  // stored.
  const Outcome store = compute(readings + "\n", storing());
  EXPECT_EQ(store.messages, "tambro: in.csv:1: no column 'file'\n");
}

TEST(ComputeRunTest, ShowsTextFromTheFileSafelyOnATerminalOnly) {
  const std::string csv =
      "tube_in,orifice_in,base_psia,gravity,temperature_f,static_psia,"
      "differential_inh2o,n\x1b[2J\n"
      "4,2,14.73,.6,60,100,25,a\x1b]0;x\x07\n"
      "4\x1b[6n,2,14.73,.6,60,100,25,\n";
  // Both control characters, escape and bell, come out as a question mark and the printable rest
  // of each sequence stays. The header row, a data row and a value quoted in a message each carry
  // one, so each path to the terminal is covered.
  const Outcome shown = compute(csv, {}, CharacterSet::Utf8);
  EXPECT_EQ(shown.output.find('\x1b'), std::string::npos);
  EXPECT_NE(shown.output.find(",n?[2J,"), std::string::npos);
  EXPECT_NE(shown.output.find(",a?]0;x?,"), std::string::npos);
  EXPECT_EQ(shown.messages,
            "tambro: in.csv:3: 'tube_in' is not a number: '4?[6n'\n");
  const Outcome piped = compute(csv);
  EXPECT_NE(piped.output.find(",a\x1b]0;x\x07,"), std::string::npos);
  EXPECT_NE(piped.messages.find("'4\x1b[6n'"), std::string::npos);
}

TEST(ComputeRunTest, EndsAtAnOutputThatFails) {
  std::string csv =
      "tube_in,orifice_in,base_psia,gravity,temperature_f,static_psia,"
      "differential_inh2o\n";
  for (int i = 0; i < 5000; ++i) csv += "4,2,14.73,.6,60,100,25\n";
  const Outcome outcome = compute(csv, {}, std::nullopt, 1000);
  // Nothing at all was kept, so the very first write was longer than 1000 bytes: rows reach the
  // sink gathered in blocks, not one by one. The failure is told once, not for each of the 5000
  // rows.
  EXPECT_EQ(outcome.output, "");
  EXPECT_EQ(outcome.messages,
            "tambro: standard output: No space left on device\n");
  EXPECT_FALSE(outcome.complete);
}

ComputeRequest byCrew(std::size_t threads) {
  ComputeRequest request;
  request.threads = threads;
  return request;
}

// Rows computed by a crew of threads come out as one thread writes them:
// the same bytes in the same order, the same refusals by the same lines,
// across batches, a row longer than a batch, quoted lines and a file that
// ends inside quotes.
TEST(ComputeRunTest, ACrewOfThreadsWritesWhatOneThreadWrites) {
  std::string rows =
      "well,tube_in,orifice_in,base_psia,gravity,temperature_f,static_psia,"
      "differential_inh2o,hours\n";
  for (int i = 0; i < 3000; ++i) {
    const std::string n = std::to_string(i);
    // The order of the tests decides which kind a row is, since the first match wins: 679 is a
    // multiple of both 97 and 7 and becomes a quoted well. Row 1500 matches none of the earlier
    // divisors, so the single 100,000-byte row does occur.
    if (i % 97 == 0)
      rows += "\"W, " + n + "\",4,2,14.73,.6,60,100," + n + ",24\n";
    else if (i % 101 == 0)
      rows += "x" + n + ",4,2.875,14.73,.6,60,100,25,\n";
    else if (i % 499 == 0)
      rows += "\"two\r\nlines\",4,2,14.73,.6,60,1,1,2\n\n";
    else if (i == 1500)
      rows += std::string(100000, 'w') + ",4,2,14.73,.6,60,100,25,\n";
    else if (i % 7 == 0)
      rows += "W" + n + ",4\r";
    else
      rows += "W" + n + ",4,2,14.73,.6," + n + ",100," + n + ",1\n";
  }
  // The second case leaves a quote open at the end, so the crew must still write the rows before
  // it and tell the same message.
  const std::pair<std::string, std::optional<CharacterSet>> cases[] = {
      {rows, std::nullopt},
      {rows + "\"open,4\n", std::nullopt},
      {rows, CharacterSet::Utf8},
  };
  for (const auto& [csv, terminal] : cases) {
    const Outcome one = compute(csv, byCrew(1), terminal);
    // Guards against comparing two nearly empty outputs, and shows that the 200,000 bytes of room
    // used below run out partway.
    ASSERT_GT(one.output.size(), 300000u);
    for (const std::size_t threads : {2u, 3u, 8u}) {
      const Outcome crew = compute(csv, byCrew(threads), terminal);
      EXPECT_EQ(crew.output, one.output) << threads;
      EXPECT_EQ(crew.messages, one.messages) << threads;
      EXPECT_EQ(crew.complete, one.complete) << threads;
    }
  }
  // An output that fails ends the run, told once.
  const Outcome full = compute(rows, byCrew(3), std::nullopt, 200000);
  // What the full sink kept is a prefix of the complete output, so no block was skipped or written
  // out of turn before the failure. The newline that opens the expected ending shows that refusals
  // were told before it.
  EXPECT_TRUE(compute(rows).output.starts_with(full.output));
  EXPECT_TRUE(full.messages.ends_with(
      "\ntambro: standard output: No space left on device\n"));
  EXPECT_FALSE(full.complete);
}

// An AGA-8 method keeps what rows of one analysis share: each thread of a
// crew has its own, and the rows come out the same.
TEST(ComputeRunTest, ACrewComputesAga8RowsAsOneThreadDoes) {
  std::string csv =
      "tube_in,orifice_in,base_psia,gravity,temperature_f,static_psia,"
      "differential_inh2o,methane_pct,nitrogen_pct,co2_pct,ethane_pct\n";
  for (int i = 0; i < 1200; ++i) {
    // The analysis changes every 24 rows and comes round again after 72, so neighbouring rows
    // share one while temperature and pressure still vary. The third has text where the nitrogen
    // percentage belongs, which brings messages into the comparison.
    const int gas = i / 24 % 3;
    csv += "4,2,14.73,0.6," + std::to_string(i % 90) + "," +
           std::to_string(100 + i) + ",25," +
           (gas == 0   ? "96,1,1,2"
            : gas == 1 ? "90,4,1,5"
                       : "90,x,1,9") +
           "\n";
  }
  for (const Aga8Method kind : {Aga8Method::Detail, Aga8Method::Gross}) {
    Aga8FpvMethod oneMethod(kind);
    ComputeRequest one;
    one.fpvMethod = &oneMethod;
    const Outcome alone = compute(csv, one);
    ASSERT_GT(alone.output.size(), 100000u);
    // A fresh method object, so the crew cannot profit from anything the run on one thread left in
    // the first.
    Aga8FpvMethod crewMethod(kind);
    ComputeRequest crew = byCrew(4);
    crew.fpvMethod = &crewMethod;
    const Outcome byThreads = compute(csv, crew);
    EXPECT_EQ(byThreads.output, alone.output);
    EXPECT_EQ(byThreads.messages, alone.messages);
  }
}

// Every row of readings gives the dialogue's own doubles, or is refused
// exactly when the dialogue shows no flow: over the table's rows and
// misses, with gravities, temperatures and pressures of any sign.
TEST(ComputeRunTest, GivesTheDialoguesDoublesForRandomReadings) {
  // A fixed seed gives the same readings on each run with a given standard library, so a failing
  // row can be found again.
  std::mt19937_64 random(2026);
  const auto table = orificeFactorTable();
  // The whole list is built before one value is chosen, so a uniform draw inside it uses up random
  // numbers even when it is not picked.
  const auto pick = [&](std::initializer_list<double> values) {
    return *(values.begin() + random() % values.size());
  };
  const auto uniform = [&](double low, double high) {
    return std::uniform_real_distribution<double>(low, high)(random);
  };
  std::string csv =
      "tube_in,orifice_in,base_psia,gravity,temperature_f,static_psia,"
      "differential_inh2o\n";
  std::vector<MeterReading> readings;
  // Writes the shortest text that reads back as the same double, so the CSV loses nothing of a
  // reading and results can be compared as text. The longest such text is 24 characters, within
  // the buffer.
  const auto text = [](double value) {
    char buffer[32];
    return std::string(
        buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
  };
  for (int i = 0; i < 3000; ++i) {
    const OrificeFactorRow& row = table[random() % table.size()];
    // About one row in ten has its orifice moved by a sixteenth of an inch to miss the table. The
    // negative choices and a temperature just above absolute zero push the formulas to where no
    // flow may result.
    MeterReading reading{
        .tubeSize = row.tubeSize,
        .orificeSize =
            random() % 10 == 0 ? row.orificeSize + 0.0625 : row.orificeSize,
        .basePressure = pick({14.73, 14.65, 15.025, -14.73, uniform(1, 20)}),
        .flowingTemperature = pick({60, 0, -459.5, uniform(-100, 300)}),
        .specificGravity = pick({0.6, 0.554, uniform(0.3, 1.7), -0.6}),
        .staticPressure = pick({100, uniform(1, 3000), uniform(-100, -1)}),
        .differential = pick({25, uniform(0.1, 400), uniform(-10, -0.1)}),
    };
    readings.push_back(reading);
    // Values follow the header's order, in which gravity comes before temperature, unlike the
    // fields of the reading.
    csv += text(reading.tubeSize) + "," + text(reading.orificeSize) + "," +
           text(reading.basePressure) + "," + text(reading.specificGravity) +
           "," + text(reading.flowingTemperature) + "," +
           text(reading.staticPressure) + "," + text(reading.differential) +
           "\n";
  }
  const Outcome outcome = compute(csv);
  MemorySource written(outcome.output);
  CsvReader reader(written);
  // Takes the header row, so that each later call gives a computed row.
  ASSERT_EQ(reader.next(), CsvReader::Step::Row);
  std::size_t refused = 0;
  for (std::size_t i = 0; i < readings.size(); ++i) {
    // The dialogue keeps the b of an earlier reading; no row may need it.
    const FlowResult dialogue = computeFlow(readings[i], 0.05);
    if (!dialogue.hasFlow()) {
      ++refused;
      const std::string line = "in.csv:" + std::to_string(i + 2) + ": ";
      EXPECT_NE(outcome.messages.find(line), std::string::npos) << line;
      continue;
    }
    ASSERT_EQ(reader.next(), CsvReader::Step::Row);
    ASSERT_EQ(reader.lineNumber(), i + 2 - refused);
    const FlowFactors& f = dialogue.factors;
    // In the order of the added columns, which start at field 7 after the seven readings. A
    // negative zero is expected as plain 0, because it compares equal to 0 and is replaced before
    // it is turned into text.
    const double expected[] = {
        f.orificeFactor,  f.pressureFactor,       f.temperatureFactor,
        f.gravityFactor,  f.supercompressibility, f.expansionFactor,
        f.reynoldsFactor, f.hourlyConstant,       f.flowRate};
    // The double itself, in the standard library's shortest text.
    for (std::size_t k = 0; k < std::size(expected); ++k)
      EXPECT_EQ(reader.fields()[7 + k],
                text(expected[k] == 0 ? 0.0 : expected[k]))
          << "row " << i << " column " << k;
  }
  EXPECT_EQ(reader.next(), CsvReader::Step::End);
  // Keeps the test meaningful: more than 100 refusals and more than 500 computed rows were
  // compared.
  EXPECT_GT(refused, 100u);
  EXPECT_LT(refused, 2500u);
  // With one line for each refusal, no computed row was told as well and no refusal was told
  // twice.
  EXPECT_EQ(std::count(outcome.messages.begin(), outcome.messages.end(), '\n'),
            static_cast<long>(refused));

  // Every field in quotes takes the reading and writing of any field
  // rather than those of a plain line: the same bytes come out.
  std::string quoted;
  // Each comma and newline gains a closing quote before it and an opening one after it.
  for (const char c : csv)
    quoted += c == ',' ? "\",\"" : c == '\n' ? "\"\n\"" : std::string(1, c);
  // Adds the quote that opens the first field and drops the one left after the last newline: a,b
  // and a newline become "a","b" and a newline. A quote left there would open a field that does
  // not end.
  quoted = "\"" + quoted.substr(0, quoted.size() - 1);
  const Outcome ofQuoted = compute(quoted);
  EXPECT_EQ(ofQuoted.output, outcome.output);
  EXPECT_EQ(ofQuoted.messages, outcome.messages);
  const Outcome byCrewOfThreads = compute(csv, byCrew(3));
  EXPECT_EQ(byCrewOfThreads.output, outcome.output);
  EXPECT_EQ(byCrewOfThreads.messages, outcome.messages);
}

// The rows' files live in a scratch folder the test works in.
class ComputeStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The old folder has to be noted before the change, or there would be none to go back to.
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_.path());
  }
  // Runs before the members are destroyed, so the scratch folder is no longer the current one when
  // its object goes.
  void TearDown() override { std::filesystem::current_path(previous_); }

  ScratchDirectory dir_;
  std::filesystem::path previous_;
};

const std::string kStoreHeader =
    "operator,well,file,date,tube_in,orifice_in,base_psia,gravity,"
    "temperature_f,static_psia,differential_inh2o\n";
// The third line of a gas data file, after the operator and the well; a file without it there
// takes no rows.
const std::string kColumnLine =
    "Date          Tube     Orifice   Psia  Diff   Temp   Gravity     Mcfd\r\n";

TEST_F(ComputeStoreTest, StoresEachRowIntoItsFileWithItsOwnDate) {
  // The file ends in a 0x1A end mark. The appended record takes its place, as the contents
  // expected below show.
  dir_.write("old.dat", "Bo\r\nEast\r\n" + kColumnLine + "\x1a");
  std::filesystem::create_directory("sub");
  const Outcome outcome =
      compute(kStoreHeader +
                  "Ann,West,new.dat,2026-02-01,4,2,14.73,.6,60,100,25\n"
                  "Al,,new.dat,,4,2,14.73,.6,60,100,25.6\n"
                  "Ann,West,old.dat,2026-02-03,4,2,14.73,.6,60,100,25\n"
                  "Ann,East,old.dat,2026-02-04,4,2,14.73,.6,60,100,25\n"
                  "Ann,West,new.dat,2026-02-05,4,2.875,14.73,.6,60,100,25\n"
                  "Ann,North,new.dat,2026-02-05,4,2,14.73,.6,60,100,25\n"
                  "Ann,West,,2026-02-06,4,2,14.73,.6,60,100,25\n"
                  "Ann,West,../up.dat,2026-02-06,4,2,14.73,.6,60,100,25\n"
                  "Ann,West,/tmp/x.dat,2026-02-06,4,2,14.73,.6,60,100,25\n"
                  "\"A\rB\",West,sub/a.dat,2026-02-06,4,2,14.73,.6,60,100,25\n"
                  "Ann,West,sub,2026-02-06,4,2,14.73,.6,60,100,25\n"
                  "Ann,West,sub/ok.dat,2026-02-07,4,2,14.73,.6,60,100,25\n",
              storing());
  EXPECT_EQ(outcome.messages,
            "tambro: in.csv:4: not stored into 'old.dat': the file holds well "
            "'East'\n"
            "tambro: in.csv:6: no orifice factor for tube 4 and orifice 2.875\n"
            "tambro: in.csv:7: not stored into 'new.dat': the file holds well "
            "'West'\n"
            "tambro: in.csv:8: not stored: no file named\n"
            "tambro: in.csv:9: not stored into '../up.dat': the name leaves "
            "the folder\n"
            "tambro: in.csv:10: not stored into '/tmp/x.dat': the name leaves "
            "the folder\n"
            "tambro: in.csv:11: not stored into 'sub/a.dat': a name holds a "
            "control character\n"
            "tambro: in.csv:13: not stored into 'sub': Not a regular file\n");
  EXPECT_FALSE(outcome.complete);
  // A row not stored is still written out.
  EXPECT_EQ(std::count(outcome.output.begin(), outcome.output.end(), '\n'), 12);
  // The record rounds what it shows: the flow of 1305.64 appears as 1306. In the next record 25.6
  // inches appears as 26, but its flow of 1321 comes from 25.6; 26 would give about 1331.
  const std::string day1 =
      "2-1-2026     4        2.000     100    25     60   0.600       1306\r\n";
  EXPECT_EQ(
      dir_.read("new.dat"),
      "Ann\r\nWest\r\n" + kColumnLine + day1 +
          "3-7-1991     4        2.000     100    26     60   0.600       "
          "1321\r\n");
  EXPECT_EQ(
      dir_.read("old.dat"),
      "Bo\r\nEast\r\n" + kColumnLine +
          "2-4-2026     4        2.000     100    25     60   0.600       "
          "1306\r\n");
  EXPECT_EQ(dir_.read("sub/ok.dat").substr(0, 12), "Ann\r\nWest\r\nD");
  // A row refused for its names leaves no file behind.
  EXPECT_FALSE(std::filesystem::exists("sub/a.dat"));
  EXPECT_FALSE(std::filesystem::exists("../up.dat"));
}

// Rows in a run for one file go in appends of at most 4,096 records, all
// or none: a file that takes none refuses every row of the run.
TEST_F(ComputeStoreTest, StoresARunOfRowsInBoundedAppends) {
  std::string csv = kStoreHeader;
  // More rows than one append may hold, so the run needs at least two, of 4096 and 904 records.
  for (int i = 0; i < 5000; ++i)
    csv += "Ann,West,many.dat,2026-02-01,4,2,14.73,.6,60,100,25\n";
  // The name treats a regular file as a folder, so it cannot be opened, and each of the three rows
  // is told by its own line.
  for (int i = 0; i < 3; ++i)
    csv += "Ann,West,many.dat/x,2026-02-01,4,2,14.73,.6,60,100,25\n";
  const Outcome outcome = compute(csv, storing());
  const std::string stored = dir_.read("many.dat");
  // The 5000 records and the three header lines: a later append does not write the header again.
  EXPECT_EQ(std::count(stored.begin(), stored.end(), '\n'), 5003);
  EXPECT_EQ(outcome.messages,
            "tambro: in.csv:5002: not stored into 'many.dat/x': Not a "
            "directory\n"
            "tambro: in.csv:5003: not stored into 'many.dat/x': Not a "
            "directory\n"
            "tambro: in.csv:5004: not stored into 'many.dat/x': Not a "
            "directory\n");
}

// A well is checked only against a gas data file's header or a new file's
// first row: a file that takes no row (no gas data file, a folder that is
// not there) gives every row the store's own reason.
TEST_F(ComputeStoreTest, AFileThatTakesNoRowGivesEveryRowItsReason) {
  const std::string notes = "one\ntwo\nthree\n";
  dir_.write("notes.txt", notes);
  const Outcome outcome =
      compute(kStoreHeader +
                  "Ann,West,notes.txt,2026-02-01,4,2,14.73,.6,60,100,25\n"
                  "Ann,East,notes.txt,2026-02-01,4,2,14.73,.6,60,100,25\n"
                  "Ann,West,no/new.dat,2026-02-01,4,2,14.73,.6,60,100,25\n"
                  "Ann,East,no/new.dat,2026-02-01,4,2,14.73,.6,60,100,25\n",
              storing());
  // West and East go to the same name, yet East is not told of another well: no row of West was
  // taken, so there is no well to differ from.
  EXPECT_EQ(outcome.messages,
            "tambro: in.csv:2: not stored into 'notes.txt': Not a gas data "
            "file (its third line is not the column header)\n"
            "tambro: in.csv:3: not stored into 'notes.txt': Not a gas data "
            "file (its third line is not the column header)\n"
            "tambro: in.csv:4: not stored into 'no/new.dat': No such file or "
            "directory\n"
            "tambro: in.csv:5: not stored into 'no/new.dat': No such file or "
            "directory\n");
  EXPECT_EQ(dir_.read("notes.txt"), notes);
}

}  // namespace
}  // namespace tambro
