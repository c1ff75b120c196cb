/*
 * Runs the gas data file reader over files held in memory and checks what it gives against results
 * written out by hand or reached by a second route. One helper reads the header and then gathers
 * the records as formatted lines; another skips the header step and notes each item with its line
 * number. The chunk size given to the memory source decides where the bytes are split between
 * reads, so the same file can be met with its lines whole or cut. Two tests draw random input from
 * fixed seeds and take as truth the number scanner in one and a large-chunk run in the other.
 * Formatted lines round their numbers, so tests of precision compare the doubles themselves.
 */
#include "datafile/gas_data_file_reader.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "numbers/decimal_number.h"
#include "testing/memory_source.h"
#include "testing/sample_lines.h"

namespace tambro {
namespace {

// The header fields start with texts that none of the fixtures hold. readHeader leaves a field
// alone when the text has ended, so a header line that was not there shows up as its starting
// text.
struct FileRead {
  std::string operatorName = "typed operator";
  std::string wellName = "typed well";
  std::string columnHeaderText = "program header";
  std::vector<std::string> records;  // as formatRecordLine shows them
};

FileRead readFile(const std::string& bytes, std::size_t chunk = 1 << 20) {
  MemorySource source(bytes, chunk);
  GasDataFileReader reader(source);
  FileRead read;
  reader.readHeader(&read.operatorName, &read.wellName, &read.columnHeaderText);
  // Each record is formatted into a string of its own before the next call of next(), after which
  // the reader's values are no longer valid.
  while (reader.next())
    if (reader.isRecord())
      read.records.push_back(formatRecordLine(reader.values()));
  return read;
}

// The line ends are CR LF, while the tests expect names such as "Ann Smith\n" back: the pair must
// arrive as a single line end.
const std::string kStoredFile = "Ann Smith\r\nWell 7\r\n" + kColumns + "\r\n" +
                                kMarch7 + "\r\n" + kMarch8 + "\r\n";

// A record added after `beginning` is read as a record only when the three
// header reads all end within it; otherwise the listing takes the record
// for (part of) a header line and never shows it.
TEST(HeaderEndsWithinTest, TellsWhetherAnAddedRecordIsReadAsOne) {
  const std::string header = "Op\r\nWell\r\n" + kColumns + "\r\n";
  const struct {
    const char* what;
    std::string beginning;
    bool complete;
  } cases[] = {
      {"a header", header, true},
      {"a header and records", header + kMarch7 + "\r\n", true},
      {"short lines, lone LFs", "a\nb\nc\n", true},
      {"one line", "hi\n", false},
      {"two lines", "Op\r\nWell\r\n", false},
      {"100 bytes, repaired", std::string(100, 'x') + "\r\n", false},
      // 62 + 62 + 69 bytes fill the three capacities: the header ends there.
      {"300 bytes, repaired", std::string(300, 'x') + "\r\n", true},
      {"193 bytes exactly", std::string(193, 'x'), true},
      {"192 bytes", std::string(192, 'x'), false},
      {"a mark inside", "Op\r\nWell\r\n\x1A" + kColumns + "\r\n", false},
      {"empty", "", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(headerEndsWithin(c.beginning), c.complete) << c.what;
    // What the listing itself makes of the file with a record added.
    const FileRead read = readFile(c.beginning + kMarch7 + "\r\n");
    // The last record is the one looked at, because a beginning may bring records of its own. With
    // 192 bytes of 'x' the reads take 62, 62 and 68 of them, and the third also takes the '3' of
    // the added record. What is left starts with "-7-1991", a negative month, so no record is
    // shown.
    const bool recordShown =
        !read.records.empty() && read.records.back() == kMarch7;
    EXPECT_EQ(recordShown, c.complete) << c.what;
  }
}

struct FixtureCase {
  const char* what;
  std::string bytes;
  std::string operatorName;
  std::string wellName;
  // A line that fills the field's 69 characters comes without its line end, so the rows expect
  // kColumns bare but "Date Mcfd\n" with its end. The line end left behind is white space that
  // next() passes over.
  std::string columnHeaderText;
  // Compared after formatting, so a row may spell a number as 1.5 or 1234.2 and still expect
  // kMarch7, which shows 1.500 and 1234.
  std::vector<std::string> records;
};

TEST(RecordReaderTest, ReadsFixturesOfEveryShape) {
  // With its line end this name makes 62 characters, exactly the capacity of a name field, so
  // nothing spills over.
  const std::string name61(61, 'n');
  // This name fills the field by itself. Its line end becomes the whole second field, "Well\n"
  // lands in the third, and the true column header line is then met as an item that is no record.
  const std::string name62(62, 'm');
  // Several rows hold numbers that would pass if they wrapped: 268 cut to 8 bits is 12, 67562 cut
  // to 16 bits is 2026, and 4294967299 is 3 modulo 2^32. In the row with a number of megabytes,
  // 3145728 zeros stand after the point before 12342, and the exponent 3145732 brings the value
  // back to 1234.2. The rows with a NUL byte give their lengths, since a string built from a bare
  // literal would stop at the NUL.
  const std::vector<FixtureCase> cases = {
      {"a file of the store",
       kStoredFile,
       "Ann Smith\n",
       "Well 7\n",
       kColumns,
       {kMarch7, kMarch8}},
      {"LF line ends",
       "Ann\nWell\n" + kColumns + "\n" + kMarch7 + "\n",
       "Ann\n",
       "Well\n",
       kColumns,
       {kMarch7}},
      {"1Ah ends the file",
       "Ann\r\nWell\r\n" + kColumns + "\r\n" + kMarch7 + "\r\n\x1a" + kMarch8 +
           "\r\n",
       "Ann\n",
       "Well\n",
       kColumns,
       {kMarch7}},
      {"a record split over lines is no record",
       "A\nW\n" + kColumns +
           "\r\n3-7-1991\r\n 4 1.5\n\n515 50\r\n60\r0.65 "
           "1234.2\n" +
           kMarch8,
       "A\n",
       "W\n",
       kColumns,
       {kMarch8}},
      {"a line that ends before its tenth number leaves the next one whole",
       "A\nW\n" + kColumns + "\n12-7-2026 4 1.500 515\r\n" + kMarch7 +
           "\n3-8-1991 2 0.75 100 10 45 0.6\n" + kMarch8 + "\n",
       "A\n",
       "W\n",
       kColumns,
       {kMarch7, kMarch8}},
      {"blank lines before a record, white space other than line ends in it",
       "A\nW\n" + kColumns +
           "\r\n\r\n \t\n\n3-7-1991\t4 1.5\v515\f50\r60 "
           "  0.65 1234.2\r\n",
       "A\n",
       "W\n",
       kColumns,
       {kMarch7}},
      {"a date field that does not fit its width is no record",
       "A\nW\n" + kColumns + "\n268-10-67562 4 1.5 515 50 60 0.65 1234\n" +
           "256-7-1991 4 1.5 515 50 60 0.65 1234\n" +
           "3-256-1991 4 1.5 515 50 60 0.65 1234\n" +
           "3-7-65536 4 1.5 515 50 60 0.65 1234\n" +
           "4294967299-7-1991 4 1.5 515 50 60 0.65 1234\n" +
           "-3-7-1991 4 1.5 515 50 60 0.65 1234\n" +
           "3--7-1991 4 1.5 515 50 60 0.65 1234\n" + kMarch8 + "\n",
       "A\n",
       "W\n",
       kColumns,
       {kMarch8}},
      {"the largest date fields, a plus sign and a negative zero fit",
       "A\nW\n" + kColumns + "\n255-255-65535 4 1.5 515 50 60 0.65 1234\n" +
           "+3-+7-+1991 4 1.5 515 50 60 0.65 1234.2\n" +
           "-0-7-1991 4 1.5 515 50 60 0.65 1234\n",
       "A\n",
       "W\n",
       kColumns,
       {"255-255-65535     4        1.500     515    50     60   0.650       "
        "1234",
        kMarch7,
        "0-7-1991     4        1.500     515    50     60   0.650       "
        "1234"}},
      {"a garbage line between records",
       "A\nW\n" + kColumns + "\n" + kMarch7 + "\nnot a record 3-9-1991\n" +
           kMarch8 + "\n",
       "A\n",
       "W\n",
       kColumns,
       {kMarch7, kMarch8}},
      {"a record that fails half-way is dropped from there",
       "A\nW\n" + kColumns + "\n3-7-1991 4 1.5 x 50 60 0.65 1\n" + kMarch8 +
           "\n",
       "A\n",
       "W\n",
       kColumns,
       {kMarch8}},
      {"numbers of no double",
       "A\nW\n" + kColumns + "\n3-7-1991 4 inf 515 50 60 0.65 1\n" +
           "3-7-1991 4 nan 515 50 60 0.65 1\n" +
           "3-7-1991 4 1.5 1e999 50 60 0.65 1\n" +
           "3-7-1991 0x10 1.5 515 50 60 0.65 1\n" + kMarch8 + "\n",
       "A\n",
       "W\n",
       kColumns,
       {kMarch8}},
      {"a date dash that does not follow its number",
       "A\nW\n" + kColumns + "\n3 -7-1991 4 1.5 515 50 60 0.65 1\n" + kMarch8 +
           "\n",
       "A\n",
       "W\n",
       kColumns,
       {kMarch8}},
      {"a 61-character name line is taken whole",
       name61 + "\r\n" + name61 + "\r\n" + kColumns + "\r\n" + kMarch7 + "\r\n",
       name61 + "\n",
       name61 + "\n",
       kColumns,
       {kMarch7}},
      {"a 62-character name line spills into the next field",
       name62 + "\r\nWell\r\n" + kColumns + "\r\n" + kMarch7 + "\r\n",
       name62,
       "\n",
       "Well\n",
       {kMarch7}},
      {"an empty file",
       "",
       "typed operator",
       "typed well",
       "program header",
       {}},
      {"only the header lines",
       "Ann\r\nWell\r\n" + kColumns + "\r\n",
       "Ann\n",
       "Well\n",
       kColumns,
       {}},
      {"a short line 3 keeps its line end",
       "Ann\r\nWell\r\nDate Mcfd\r\n" + kMarch7 + "\r\n",
       "Ann\n",
       "Well\n",
       "Date Mcfd\n",
       {kMarch7}},
      {"a NUL byte",
       std::string("A\0n\nW\n", 6) + kColumns + "\n" +
           std::string("3-7-1991 4\0 1.5 515 50 60 0.65 1\n", 33) + kMarch8 +
           "\n",
       std::string("A\0n\n", 4),
       "W\n",
       kColumns,
       {kMarch8}},
      {"a last line without its end",
       "A\nW\n" + kColumns + "\n" + kMarch7 + "\n" + kMarch8,
       "A\n",
       "W\n",
       kColumns,
       {kMarch7, kMarch8}},
      {"a record cut off by the end of the file",
       "A\nW\n" + kColumns + "\n" + kMarch7 + "\n3-8-1991 2 0.75",
       "A\n",
       "W\n",
       kColumns,
       {kMarch7}},
      {"a megabyte line of garbage",
       "A\nW\n" + kColumns + "\n" + std::string(3 << 20, '\xff') + "\n" +
           kMarch8 + "\n",
       "A\n",
       "W\n",
       kColumns,
       {kMarch8}},
      {"a number field of megabytes reads correctly rounded",
       "A\nW\n" + kColumns + "\n3-7-1991 4 1.5 515 50 60 0.65 0." +
           std::string(3 << 20, '0') + "12342e" +
           std::to_string((3 << 20) + 4) + "\n",
       "A\n",
       "W\n",
       kColumns,
       {kMarch7}},
      {"a megabyte name line",
       std::string(1 << 20, 'x') + "\n" + kMarch7 + "\n",
       std::string(62, 'x'),
       std::string(62, 'x'),
       std::string(69, 'x'),
       {kMarch7}},
  };
  // A failed expectation does not stop the loop, so the row's description goes into each message
  // to tell which fixture it was.
  for (const FixtureCase& c : cases) {
    const FileRead read = readFile(c.bytes);
    EXPECT_EQ(read.operatorName, c.operatorName) << c.what;
    EXPECT_EQ(read.wellName, c.wellName) << c.what;
    EXPECT_EQ(read.columnHeaderText, c.columnHeaderText) << c.what;
    EXPECT_EQ(read.records, c.records) << c.what;
  }
}

TEST(RecordReaderTest, LineEndsFallingAcrossReadsAreStillOne) {
  // With a chunk of 2, the CR after "Ann Smith" at offset 9 ends one read and the LF at offset 10
  // starts the next. With a chunk of 1 every pair is split this way.
  for (std::size_t chunk : {1u, 2u, 3u, 7u}) {
    const FileRead read = readFile(kStoredFile, chunk);
    EXPECT_EQ(read.operatorName, "Ann Smith\n") << chunk;
    EXPECT_EQ(read.columnHeaderText, kColumns) << chunk;
    // The parentheses keep the macro from taking the comma inside the braces as the start of
    // another argument.
    EXPECT_EQ(read.records, (std::vector<std::string>{kMarch7, kMarch8}))
        << chunk;
  }
}

TEST(RecordReaderTest, KeepsFullPrecision) {
  // The text starts with a record, so readHeader is not called: it would take this line as the
  // operator's name. The last number has an exponent, which sends it to the scanner, while the
  // others are plain decimals worked out by one division.
  MemorySource source("12-31-2024 4 1.5 515.25 50 60 0.6543 1234.2e0\n");
  GasDataFileReader reader(source);
  ASSERT_TRUE(reader.next());
  ASSERT_TRUE(reader.isRecord());
  const GasDataRecord record = reader.values();
  EXPECT_EQ(record.date.month, 12);
  EXPECT_EQ(record.date.day, 31);
  EXPECT_EQ(record.date.year, 2024);
  EXPECT_EQ(record.tubeSize, 4.0);
  EXPECT_EQ(record.orificeSize, 1.5);
  EXPECT_EQ(record.absolutePressure, 515.25);
  EXPECT_EQ(record.differential, 50.0);
  EXPECT_EQ(record.flowingTemperature, 60.0);
  // Exact equality is meant. 6543 and 10000 are both exact doubles, so their quotient is rounded
  // once and equals the literal; a value built up digit by digit in floating point could miss it
  // in the last bit.
  EXPECT_EQ(record.specificGravity, 0.6543);
  EXPECT_EQ(record.flowRate, 1234.2);
  EXPECT_FALSE(reader.next());
  // The end is looked at and not taken, so asking again must give the same answer.
  EXPECT_FALSE(reader.next());
}

// A number text of any of the shapes the grammar knows: a sign, leading
// zeros, up to 30 digits around a point, an exponent of any marker.
std::string randomNumberText(std::mt19937_64& random) {
  // Gives 0 to n - 1, so n must be above zero. The slight bias of the remainder does no harm here.
  const auto pick = [&](int n) {
    return static_cast<int>(random() % static_cast<std::uint64_t>(n));
  };
  std::string text;
  if (pick(3) == 0) text += "+-"[pick(2)];
  // One time in four the length runs up to 30 digits, otherwise up to 8. Numbers of more than 19
  // digits are beyond the reader's plain route, so both that route and the scanner get their
  // share.
  const int digits = 1 + pick(pick(4) == 0 ? 30 : 8);
  // -1 means no point. Otherwise 0 puts it before the first digit, as in ".25", and the value
  // `digits` puts it after the last, as in "25.", a place the loop below does not reach.
  const int point = pick(3) == 0 ? -1 : pick(digits + 1);
  for (int i = 0; i < digits; ++i) {
    if (i == point) text += '.';
    // Extra zeros make leading zeros frequent; these count towards the 19 digits though they add
    // nothing to the value.
    text += static_cast<char>('0' + (pick(4) == 0 ? 0 : pick(10)));
  }
  if (point == digits) text += '.';
  if (pick(5) == 0) {
    text += "EeDd"[pick(4)];
    if (pick(2) == 0) text += "+-"[pick(2)];
    // No digits at all leaves a bare mark such as "12e", and three digits can make a value too
    // large for a double. Whether such a text is a number is left to the scanner.
    const int exponentDigits = pick(4);
    for (int i = 0; i < exponentDigits; ++i)
      text += static_cast<char>('0' + pick(10));
  }
  return text;
}

// Every field of a record is read as the number grammar reads the same
// text, to the last bit, across reads that split the line anywhere.
TEST(RecordReaderTest, ReadsEveryNumberAsTheNumberGrammarDoes) {
  std::mt19937_64 random(7);
  for (int n = 0; n < 20000; ++n) {
    const std::string number = randomNumberText(random);
    DecimalNumberScanner scanner;
    // Each character must be accepted: the reader ends a number at the first one the scanner
    // refuses, and the rest would then be read as the next field.
    for (char c : number) ASSERT_TRUE(scanner.offer(c)) << number;
    double expected = 0;
    const bool isNumber =
        scanner.finish(&expected) == DecimalNumberScanner::Outcome::Number;
    // The number stands first and last, so it is met once with a space after it and once with the
    // line end; the five fillers make up the seven numbers of a record.
    const std::string line = "3-7-1991 " + number + " 2 3 4 5 6 " + number;
    // Chunks run from 1 to 11 bytes, so the splits fall at different places in the line.
    MemorySource source(line + "\r\n", 1 + static_cast<std::size_t>(n % 11));
    GasDataFileReader reader(source);
    ASSERT_TRUE(reader.next());
    // next() is true for a line that is no record too, so a text that is no number must show here,
    // as a failed record.
    ASSERT_EQ(reader.isRecord(), isNumber) << line;
    if (!isNumber) continue;
    const GasDataRecord& record = reader.values();
    // Comparing the bits tells -0 from 0, which == takes as equal; "-0" must keep its sign.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(record.tubeSize),
              std::bit_cast<std::uint64_t>(expected))
        << line;
    EXPECT_EQ(std::bit_cast<std::uint64_t>(record.flowRate),
              std::bit_cast<std::uint64_t>(expected))
        << line;
  }
}

// What the reader gives, item by item, for a whole file: each item's line
// number and a record's values as formatted; with `texts`, also its text as
// stored, whether that is the formatter's, and its numbers' texts.
std::vector<std::string> stepsThrough(const std::string& bytes,
                                      std::size_t chunk, bool texts = false) {
  MemorySource source(bytes, chunk);
  GasDataFileReader reader(source);
  std::vector<std::string> steps;
  while (reader.next()) {
    std::string step = std::to_string(reader.lineNumber());
    if (reader.isRecord()) {
      step += " " + formatRecordLine(reader.values());
      // A record read through the stream has an empty text and is not marked as formatted, even
      // where its values are the same. A comparison that may meet such lines must leave these
      // parts out.
      if (texts) {
        step += std::string(reader.isFormatted() ? " formatted" : "") + " [" +
                std::string(reader.text()) + "]";
        for (const std::string_view text : reader.numberTexts())
          step += " <" + std::string(text) + ">";
      }
    } else {
      step += " not a record";
    }
    steps.push_back(step);
  }
  return steps;
}

// A record comes with its text as stored and its numbers' texts, the
// formatter's own lines known as such, and every item with the line it
// began on; lines of one day share the date text, but only where the date
// ends.
TEST(RecordReaderTest, GivesEachRecordItsTextsAndEachItemItsLine) {
  // The ninth character is '0' and not the space that must follow a remembered date text of eight
  // characters, so the date is read in full and the year comes out as 19910, not 1991.
  const std::string kMarch8InTheYear19910 =
      "3-8-19910     2        0.750     100    10     45   0.600         88";
  const auto record = [](unsigned month, unsigned day, unsigned year,
                         const std::array<double, 7>& values) {
    GasDataRecord made;
    made.date.month = static_cast<std::uint8_t>(month);
    made.date.day = static_cast<std::uint8_t>(day);
    made.date.year = static_cast<std::uint16_t>(year);
    // The values are given in the order of kRecordNumberFields, which is the order of the numbers
    // on a line.
    for (std::size_t i = 0; i < values.size(); ++i)
      made.*kRecordNumberFields[i].value = values[i];
    return made;
  };
  const std::string file =
      kMarch7 + "\r\n\r\njunk\r\n" + "  3-8-1991 2 0.75 100 10 45 0.6 88\r\n" +
      kMarch8 + "\r\n" +
      "3-8-1991 4 1.5 515 50 60 0.65 1234 3-9-1991 1 1 1 1 1 1 -1\r\n" +
      kMarch8InTheYear19910 + "\n";
  EXPECT_EQ(
      stepsThrough(file, 1 << 20, true),
      (std::vector<std::string>{
          "1 " + kMarch7 + " formatted [" + kMarch7 +
              "] <4> <1.500> <515> <50> <60> <0.650> <1234>",
          "3 not a record",
          "4 " + kMarch8 +
              " [3-8-1991 2 0.75 100 10 45 0.6 88] <2> <0.75> "
              "<100> <10> <45> <0.6> <88>",
          "5 " + kMarch8 + " formatted [" + kMarch8 +
              "] <2> <0.750> <100> <10> <45> <0.600> <88>",
          "6 " +
              formatRecordLine(
                  record(3, 8, 1991, {4, 1.5, 515, 50, 60, 0.65, 1234})) +
              " [3-8-1991 4 1.5 515 50 60 0.65 1234] <4> <1.5> <515> <50> <60> "
              "<0.65> <1234>",
          "6 " + formatRecordLine(record(3, 9, 1991, {1, 1, 1, 1, 1, 1, -1})) +
              " [3-9-1991 1 1 1 1 1 1 -1] <1> <1> <1> <1> <1> <1> <-1>",
          "7 " + kMarch8InTheYear19910 + " formatted [" +
              kMarch8InTheYear19910 +
              "] <2> <0.750> <100> <10> <45> <0.600> <88>",
      }));
}

// Lines read in place from a block and lines read a character at a time
// across reads of every size must give the same steps, for lines of any
// shape: near-records, stray signs, points, exponents and control bytes.
TEST(RecordReaderTest, ReadsLinesInPlaceAsItReadsThemAcrossReads) {
  // The pieces join without separators, so they also build longer tokens: "12.25" and "e" and "5"
  // make 12.25e5. A lone "\r" is white space within a line, while "\r\n" ends it.
  const std::vector<std::string> pieces = {
      "3", "-",     "7", "1991", " ",  "   ",  "\t", ".",  "5",     "e",  "D",
      "+", "12.25", "0", "x",    "\r", "\r\n", "\n", "\v", "1e999", "00", ","};
  std::mt19937_64 random(12);
  for (int file = 0; file < 300; ++file) {
    std::string bytes;
    const int count = static_cast<int>(random() % 400);
    for (int i = 0; i < count; ++i) {
      // Whole record lines are mixed in because chance alone would seldom build one. A line goes
      // on from whatever came before it: after a "1" it reads 13-7-1991, still a date field, since
      // months up to 255 fit.
      if (random() % 6 == 0)
        bytes += "3-7-1991 4 1.5 515 50 60 0.65 1234\r\n";
      else
        bytes += pieces[random() % pieces.size()];
    }
    // Every fiftieth file gets an end mark and a record behind it, which must stay unread however
    // the reads fall. The literal is in two parts because a hex escape takes in every hex digit
    // that follows, and "\x1a3" would be one escape.
    if (file % 50 == 0)
      bytes +=
          "\x1a"
          "3-8-1991 1 1 1 1 1 1 1\r\n";
    // The longest file is under 15000 bytes, 399 pieces of at most 36 and the tail, so this chunk
    // holds it whole.
    const std::vector<std::string> inPlace = stepsThrough(bytes, 1 << 20);
    // The record line above is 36 bytes long, so chunks of 1 and 5 cut it many times, while one of
    // 64 can hold a whole line and the start of the next.
    for (std::size_t chunk : {1u, 5u, 64u})
      ASSERT_EQ(stepsThrough(bytes, chunk), inPlace) << chunk;
  }
}

}  // namespace
}  // namespace tambro
