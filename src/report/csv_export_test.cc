#include "report/csv_export.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "calendar/calendar.h"
#include "calendar/date_text.h"
#include "datafile/gas_data_file_format.h"
#include "datafile/gas_data_file_reader.h"
#include "testing/memory_sink.h"
#include "testing/memory_source.h"
#include "testing/sample_lines.h"
#include "testing/scratch_directory.h"

namespace tambro {
namespace {

struct Export {
  std::string csv;
  std::vector<std::size_t> skipped;  // as the messages tell them
};

Export exportOf(const std::string& file) {
  MemorySource source(file);
  GasDataFileReader reader(source);
  MemorySink csv;
  MemorySink messages;
  const std::size_t skipped = writeCsv(reader, csv, messages, "f");
  Export result{csv.bytes, {}};
  const std::string tellsOf = "tambro: f:";
  for (std::size_t at = messages.bytes.find(tellsOf); at != std::string::npos;
       at = messages.bytes.find(tellsOf, at + 1))
    result.skipped.push_back(
        std::stoul(messages.bytes.substr(at + tellsOf.size())));
  EXPECT_EQ(result.skipped.size(), skipped);
  return result;
}

const std::string kHeaderRow =
    "operator,well,date,tube_in,orifice_in,static_psia,differential_inh2o,"
    "temperature_f,gravity,flow_mcfd\r\n";
const std::string kRecord =
    "3-7-1991     4        1.500     515    50     60   0.650       1234";
const std::string kRow = "Ann,Well 7,1991-03-07,4,1.5,515,50,60,0.65,1234\r\n";

TEST(CsvExportTest, WritesEveryRecordWithTheNamesAndTheValuesAsRead) {
  const Export result =
      exportOf("Smith, \"Red\" Ann\r\nWell 7\r\n" + kColumns + "\r\n" +
               "12-31-2025 2 0.75 100.25 1e6 -40 0.6 0.4\r\n" +
               "1-2-2026 8 3 1000000 2.5 45 0.123456789 1234567.5\r\n");
  EXPECT_EQ(result.csv,
            kHeaderRow +
                "\"Smith, \"\"Red\"\" Ann\",Well 7,2025-12-31,2,0.75,100.25,"
                "1e+06,-40,0.6,0.4\r\n"
                "\"Smith, \"\"Red\"\" Ann\",Well 7,2026-01-02,8,3,1e+06,2.5,"
                "45,0.123456789,1234567.5\r\n");
  EXPECT_TRUE(result.skipped.empty());
}

TEST(CsvExportTest, QuotesOnlyTheNamesThatNeedIt) {
  struct Case {
    std::string name;
    std::string field;
  };
  const std::vector<Case> cases = {
      {"", ""},
      {"  spaced  ", "  spaced  "},
      {"a,b", "\"a,b\""},
      {"say \"hi\"", "\"say \"\"hi\"\"\""},
      {"lone\rCR", "\"lone\rCR\""},
      {"caf\xC3\xA9 \x81", "caf\xC3\xA9 \x81"},  // bytes as read
  };
  for (const Case& c : cases) {
    const Export result =
        exportOf(c.name + "\r\nW\r\n" + kColumns + "\r\n" + kRecord + "\r\n");
    EXPECT_EQ(result.csv, kHeaderRow + c.field +
                              ",W,1991-03-07,4,1.5,515,50,60,0.65,1234\r\n")
        << c.name;
  }
}

TEST(CsvExportTest, NamesTheLinesThatAreNotRecords) {
  struct Case {
    const char* what;
    std::string body;  // the lines after the three header lines
    std::vector<std::size_t> skipped;
    std::size_t rows;
  };
  const std::vector<Case> cases = {
      {"a foreign line", kRecord + "\r\nhello\r\n" + kRecord + "\r\n", {5}, 2},
      {"empty lines are not reported",
       "\r\n" + kRecord + "\r\n\r\n\n   \r\nhello\r\n",
       {9},
       1},
      {"lone LF line ends", kRecord + "\nx\ny\n" + kRecord + "\n", {5, 6}, 2},
      {"a record with a word in it",
       "3-7-1991 4 1.5 five 50 60 0.65 1\r\n",
       {4},
       0},
      {"nothing after 1Ah is read",
       kRecord + "\r\n\x1A" + "hello\r\n" + kRecord + "\r\n",
       {},
       1},
      {"no line end at the end", kRecord + "\r\nhello", {5}, 1},
  };
  for (const Case& c : cases) {
    const Export result =
        exportOf("Ann\r\nWell 7\r\n" + kColumns + "\r\n" + c.body);
    EXPECT_EQ(result.skipped, c.skipped) << c.what;
    std::size_t rows = 0;
    for (std::size_t at = result.csv.find(kRow); at != std::string::npos;
         at = result.csv.find(kRow, at + 1))
      ++rows;
    EXPECT_EQ(rows, c.rows) << c.what;
  }
}

TEST(CsvExportTest, CountsPhysicalLinesWhenANameLineIsTooLong) {
  // The reader takes 62 characters of a longer name line and the rest as
  // the next line: the column header line then stands where records begin.
  const std::string longName(70, 'n');
  const Export result = exportOf(longName + "\r\nWell 7\r\n" + kColumns +
                                 "\r\n" + kRecord + "\r\n");
  EXPECT_EQ(result.skipped, std::vector<std::size_t>{3});
  EXPECT_EQ(result.csv, kHeaderRow + std::string(62, 'n') + "," +
                            std::string(8, 'n') +
                            ",1991-03-07,4,1.5,515,50,60,0.65,1234\r\n");
}

// A number as a file may hold it: plain decimals of any length, with signs,
// leading and trailing zeros, exponents, halves and lone points.
std::string randomNumber(std::mt19937_64& random) {
  std::string text;
  const auto pick = [&](int n) {
    return static_cast<int>(random() % static_cast<unsigned>(n));
  };
  if (pick(4) == 0) text += pick(2) ? "-" : "+";
  if (pick(6) == 0) {  // where the fixed and the scientific text tie
    text +=
        pick(2)
            ? "1" + std::string(static_cast<std::size_t>(pick(8)), '0')
            : "0." + std::string(static_cast<std::size_t>(pick(6)), '0') + "1";
    return text;
  }
  for (int i = pick(3) == 0 ? pick(20) : 1 + pick(6); i > 0; --i)
    text += static_cast<char>('0' + pick(10));
  if (pick(2)) {
    text += '.';
    for (int i = pick(3) == 0 ? pick(20) : pick(4); i > 0; --i)
      text += static_cast<char>('0' + pick(10));
  }
  if (text.find_first_of("0123456789") == std::string::npos) text += '5';
  if (pick(8) == 0) text += "e" + std::to_string(pick(60) - 30);
  return text;
}

// The export of a file whose operator is "Ann" and well "Well 7", the slow
// way: every record read into numbers and each one written by
// std::to_chars.
std::string exportByToChars(const std::string& file) {
  std::string expected = kHeaderRow;
  // A byte at a time, no line lies whole in memory: each is read through
  // the number grammar, none taken as the formatter's text.
  MemorySource source(file, 1);
  GasDataFileReader reader(source);
  std::string ignored;
  reader.readHeader(&ignored, &ignored, &ignored);
  while (reader.next()) {
    if (!reader.isRecord()) continue;
    const GasDataRecord& record = reader.values();
    expected += "Ann,Well 7,";
    char date[kMaxIsoDateLength];
    expected.append(date, writeIsoDate(date, record.date));
    for (const RecordNumberField& field : kRecordNumberFields) {
      char text[64];
      expected += ',';
      expected.append(
          text,
          std::to_chars(text, text + sizeof text, record.*field.value).ptr);
    }
    expected += "\r\n";
  }
  return expected;
}

// Every number of every row is what std::to_chars writes for the double
// read, whichever way the export took to write it.
TEST(CsvExportTest, WritesEachNumberAsToCharsWritesTheValueRead) {
  std::mt19937_64 random(4180);
  std::string file = "Ann\r\nWell 7\r\n" + kColumns + "\r\n";
  for (int i = 0; i < 3000; ++i) {
    file += "3-7-1991";
    for (int field = 0; field < 7; ++field) file += "  " + randomNumber(random);
    file += "\r\n";
  }
  const Export result = exportOf(file);
  EXPECT_EQ(result.csv, exportByToChars(file));
  EXPECT_TRUE(result.skipped.empty());
}

// Lines that are the formatter's own, whose numbers are written from their
// text, and lines a little off it, which are read: every number is still
// what std::to_chars writes for the value read.
TEST(CsvExportTest, WritesTheFormattersLinesAsToCharsWritesTheirValues) {
  std::mt19937_64 random(1991);
  std::string file = "Ann\r\nWell 7\r\n" + kColumns + "\r\n";
  for (int i = 0; i < 5000; ++i) {
    GasDataRecord record;
    record.date.month = static_cast<std::uint8_t>(1 + random() % 12);
    record.date.day = static_cast<std::uint8_t>(1 + random() % 31);
    record.date.year = static_cast<std::uint16_t>(random() % 3000);
    for (const RecordNumberField& field : kRecordNumberFields) {
      // Readings in and beyond their width, whole ones with trailing
      // zeros, zeros and negative ones.
      const double scale = std::pow(10.0, static_cast<int>(random() % 8));
      double value = static_cast<double>(random() % 100000) / 1000 * scale;
      if (random() % 4 == 0) value = std::round(value / scale) * scale;
      if (random() % 8 == 0) value = random() % 2 ? 0.0 : -0.0;
      record.*field.value = random() % 5 == 0 ? -value : value;
    }
    std::string line = formatRecordLine(record);
    if (random() % 10 == 0) line.insert(random() % line.size(), " ");
    file += line + (random() % 20 == 0 ? "\n\r\n" : "\r\n");
  }
  const Export result = exportOf(file);
  EXPECT_EQ(result.csv, exportByToChars(file));
}

TEST(CsvExportTest, AnEmptyFileGivesTheHeaderRowAlone) {
  const Export result = exportOf("");
  EXPECT_EQ(result.csv, kHeaderRow);
  EXPECT_TRUE(result.skipped.empty());
}

// The export of a named file tells its outcome and writes its messages
// into the sinks it is given; the program's exit status is the caller's.
TEST(CsvExportFileTest, GivesItsOutcomeAndMessagesToItsCaller) {
  ScratchDirectory dir;
  dir.write("gas.dat", "Ann\r\nWell 7\r\n" + kColumns + "\r\n" + kRecord +
                           "\r\nno record\r\n");
  const struct {
    const char* what;
    std::string path;
    std::size_t room;
    std::string output, messages;
    const char* failedCall;  // "": a rule of the program's own
  } cases[] = {
      {"a skipped line", dir / "gas.dat", std::string::npos, kHeaderRow + kRow,
       "tambro: " + (dir / "gas.dat") + ":5: not a record\n", ""},
      {"a file that does not open", dir / "missing.dat", std::string::npos, "",
       "tambro: " + (dir / "missing.dat") + ": No such file or directory\n",
       "open"},
      {"an output that fails", dir / "gas.dat", 10, "",
       "tambro: " + (dir / "gas.dat") +
           ":5: not a record\ntambro: the output: No space left on "
           "device\n",
       "write"},
  };
  for (const auto& c : cases) {
    MemorySink output;
    output.room = c.room;
    MemorySink messages;
    const Status exported =
        exportCsvFile(c.path, output, "the output", messages);
    EXPECT_EQ(output.bytes, c.output) << c.what;
    EXPECT_EQ(messages.bytes, c.messages) << c.what;
    ASSERT_FALSE(exported.ok()) << c.what;
    EXPECT_EQ(exported.failure().call, c.failedCall) << c.what;
  }
  dir.write("clean.dat",
            "Ann\r\nWell 7\r\n" + kColumns + "\r\n" + kRecord + "\r\n");
  MemorySink output;
  MemorySink messages;
  EXPECT_TRUE(
      exportCsvFile(dir / "clean.dat", output, "the output", messages).ok());
  EXPECT_EQ(output.bytes, kHeaderRow + kRow);
  EXPECT_EQ(messages.bytes, "");
}

}  // namespace
}  // namespace tambro
