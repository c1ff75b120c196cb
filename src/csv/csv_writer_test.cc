/*
 * Checks the CSV writer both by its exact bytes and by reading its rows back with CsvReader, and
 * checks the text of a line message.
 */
#include "csv/csv_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "csv/csv_reader.h"
#include "csv/line_message.h"
#include "testing/memory_source.h"

namespace tambro {
namespace {

TEST(CsvWriterTest, QuotesOnlyTheFieldsThatNeedIt) {
  struct Case {
    std::vector<std::string_view> fields;
    std::string row;
  };
  // The last case has the mark in both fields, yet only the first, at the start of the text, is
  // quoted.
  const Case cases[] = {
      {{"a", "b c", ""}, "a,b c,\r\n"},
      {{"a,b", "say \"hi\"", "\"", "x\ry", "x\ny"},
       "\"a,b\",\"say \"\"hi\"\"\",\"\"\"\",\"x\ry\",\"x\ny\"\r\n"},
      {{""}, "\"\"\r\n"},
      {{"", ""}, ",\r\n"},
      {{"\xEF\xBB\xBFname", "\xEF\xBB\xBFx"},
       "\"\xEF\xBB\xBFname\",\xEF\xBB\xBFx\r\n"},
  };
  for (const Case& c : cases) {
    std::string row;
    appendCsvRow(c.fields, &row, FieldPlace::TextStart);
    EXPECT_EQ(row, c.row);
  }
}

TEST(CsvWriterTest, EveryRowReadsBackAsItsFields) {
  // These rows are easily lost: unquoted, the leading mark would be passed over and the row of one
  // empty field skipped as an empty line.
  const std::vector<std::vector<std::string_view>> rows = {
      {"\xEF\xBB\xBF", "a"},
      {""},
      {"", ""},
      {"\"", ",", "\r\n", "\n\r"},
      {" x ", "\"q\"", "\r"}};
  std::string text;
  for (std::size_t i = 0; i < rows.size(); ++i)
    appendCsvRow(rows[i], &text,
                 i == 0 ? FieldPlace::TextStart : FieldPlace::Within);
  // Reads of three bytes make quoted fields and line ends run across refills.
  MemorySource source(text, 3);
  CsvReader reader(source);
  for (const auto& row : rows) {
    ASSERT_EQ(reader.next(), CsvReader::Step::Row);
    EXPECT_EQ(std::vector<std::string_view>(reader.fields().begin(),
                                            reader.fields().end()),
              row);
  }
  EXPECT_EQ(reader.next(), CsvReader::Step::End);
}

TEST(LineMessageTest, NamesTheInputAndTheLine) {
  EXPECT_EQ(lineMessage("-", 12, "no column 'tube_in'"),
            "tambro: -:12: no column 'tube_in'\n");
}

}  // namespace
}  // namespace tambro
