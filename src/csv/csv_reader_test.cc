/*
 * Feeds small CSV texts to CsvReader through an in-memory source and compares the rows, their line
 * numbers and the last step with what is expected. The tests go through readAll, which calls
 * next() until it gives something other than a row. The size of the source's reads is a parameter,
 * since it decides whether a line lies whole in the reader's block or is pieced together by the
 * general reading.
 */
#include "csv/csv_reader.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "testing/memory_source.h"

namespace tambro {
namespace {

struct Row {
  std::size_t line;
  std::vector<std::string> fields;
  bool operator==(const Row&) const = default;
};

// GoogleTest finds this by its name and argument type, so a failed comparison shows a row as its
// line and bracketed fields.
void PrintTo(const Row& row, std::ostream* out) {
  *out << row.line << ":";
  for (const std::string& field : row.fields) *out << " [" << field << "]";
}

struct Reading {
  std::vector<Row> rows;
  CsvReader::Step last;
};

Reading readAll(const std::string& text, std::size_t chunk) {
  MemorySource source(text, chunk);
  CsvReader reader(source);
  Reading reading;
  for (;;) {
    reading.last = reader.next();
    if (reading.last != CsvReader::Step::Row) {
      // An unfinished row is recorded with its line and no fields, so a test can check where it
      // started.
      if (reading.last == CsvReader::Step::QuoteNotEnded)
        reading.rows.push_back({reader.lineNumber(), {}});
      return reading;
    }
    Row row{reader.lineNumber(), {}};
    // The fields are views valid only until next(), so they are copied into strings before the
    // loop goes on.
    for (std::string_view field : reader.fields())
      row.fields.emplace_back(field);
    reading.rows.push_back(row);
  }
}

TEST(CsvReaderTest, ReadsFieldsAndTheLineEachRowStartsOn) {
  struct Case {
    std::string text;
    std::vector<Row> rows;
  };
  const Case cases[] = {
      {"", {}},
      {"a,b\r\n1,2\r\n", {{1, {"a", "b"}}, {2, {"1", "2"}}}},
      {"a,b\n1,2", {{1, {"a", "b"}}, {2, {"1", "2"}}}},
      {"a\r1\r\r2\r", {{1, {"a"}}, {2, {"1"}}, {4, {"2"}}}},
      {"\xEF\xBB\xBFname,x\n", {{1, {"name", "x"}}}},
      // Only the mark at the very start is passed over.
      {"a\n\xEF\xBB\xBF"
       "b\n",
       {{1, {"a"}},
        {2,
         {"\xEF\xBB\xBF"
          "b"}}}},
      {"\xEF\xBB", {{1, {"\xEF\xBB"}}}},
      {"\n\r\n\r\na\n\n", {{4, {"a"}}}},
      {",\n", {{1, {"", ""}}}},
      {" \n", {{1, {" "}}}},
      {"\"a,b\",\"say \"\"hi\"\"\",\"\"\n", {{1, {"a,b", "say \"hi\"", ""}}}},
      {"\"two\r\nlines\",\"and\rthree\nhere\"\nnext\n",
       {{1, {"two\r\nlines", "and\rthree\nhere"}}, {5, {"next"}}}},
      // A stray quote is taken as it stands, as is text after a closing one.
      {"ab\"c,\"d\"e f\n", {{1, {"ab\"c", "de f"}}}},
      {" \"x\" ,y\n", {{1, {" \"x\" ", "y"}}}},
      {std::string("a\0b,c\n", 6), {{1, {std::string("a\0b", 3), "c"}}}},
  };
  for (const Case& c : cases) {
    // Reads of one or two bytes split the byte order mark, CR LF and doubled quotes; the large one
    // lets a whole text reach the block at once.
    for (std::size_t chunk :
         {std::size_t{1}, std::size_t{2}, std::size_t{1} << 20}) {
      const Reading reading = readAll(c.text, chunk);
      EXPECT_EQ(reading.last, CsvReader::Step::End) << c.text;
      EXPECT_EQ(reading.rows, c.rows) << c.text << " in reads of " << chunk;
    }
  }
}

TEST(CsvReaderTest, TellsOfAQuotedFieldThatDoesNotEndAtItsRowsLine) {
  // In the last text the doubled quote stands for a quote and the line end after it belongs to the
  // field, so the field is still open when the text ends.
  for (const std::string text :
       {"a\nb\n\"open\n\nstill\n", "a\nb\n\"", "a\nb\n\"x\"\"\n"}) {
    const Reading reading = readAll(text, 1);
    EXPECT_EQ(reading.last, CsvReader::Step::QuoteNotEnded) << text;
    ASSERT_EQ(reading.rows.size(), 3u) << text;
    EXPECT_EQ(reading.rows[2].line, 3u) << text;
  }
}

TEST(CsvReaderTest, ReadsARowOfAMebibyteAndOneOfAHundredThousandFields) {
  // Both long rows exceed the reader's 64 KiB block, so their fields must be gathered over several
  // refills; the last row ends with the text, without a line end.
  const std::string longField(1 << 20, 'x');
  std::string manyFields;
  for (int i = 0; i < 100000; ++i) manyFields += i == 0 ? "7" : ",7";
  const Reading reading = readAll(
      "\"" + longField + "\"\n" + manyFields + "\r\n" + longField, 4096);
  ASSERT_EQ(reading.rows.size(), 3u);
  EXPECT_EQ(reading.rows[0].fields, std::vector<std::string>{longField});
  EXPECT_EQ(reading.rows[1].fields.size(), 100000u);
  EXPECT_EQ(reading.rows[1].fields.back(), "7");
  EXPECT_EQ(reading.rows[2].line, 3u);
  EXPECT_EQ(reading.rows[2].fields, std::vector<std::string>{longField});
}

// A line is looked at many bytes at once: a comma, a quote or a CR at any
// place of a long line is found where it stands.
TEST(CsvReaderTest, FindsCommasQuotesAndCarriageReturnsAtEveryPlace) {
  // These 36 characters make four words of eight bytes and a rest of four, so the places tried, 1
  // to 34, reach both the word loop and the byte loop.
  const std::string line = "abcdefghijklmnopqrstuvwxyz0123456789";
  // Not at either end, where a CR would leave an empty line.
  for (std::size_t place = 1; place + 1 < line.size(); ++place) {
    std::string text = line;
    text[place] = ',';
    EXPECT_EQ(readAll(text + "\n", 4096).rows,
              (std::vector<Row>{
                  {1, {line.substr(0, place), line.substr(place + 1)}}}))
        << place;
    text[place] = '\r';
    EXPECT_EQ(readAll(text + "\n", 4096).rows,
              (std::vector<Row>{{1, {line.substr(0, place)}},
                                {2, {line.substr(place + 1)}}}))
        << place;
    // A quote within an unquoted field is taken as it stands.
    text[place] = '"';
    EXPECT_EQ(readAll(text + ",x\n", 4096).rows,
              (std::vector<Row>{{1, {text, "x"}}}))
        << place;
  }
}

}  // namespace
}  // namespace tambro
