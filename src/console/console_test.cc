#include "console/console.h"

#include <gtest/gtest.h>

#include <string>

#include "testing/fake_console.h"

namespace tambro {
namespace {

TEST(PrintCentredTest, CentresOnSeventyEightColumns) {
  struct Case {
    std::string text;
    std::size_t spaces;
  };
  const Case cases[] = {
      {"", 39},
      {"TAMBRO ver. 4.0", 31},  // the title page's title
      {std::string(76, 'x'), 1},
      {std::string(77, 'x'), 0},
      {std::string(78, 'x'), 0},
      {std::string(79, 'x'), 0},
      {std::string(120, 'x'), 0},
  };
  for (const Case& c : cases) {
    FakeConsole console;
    console.printCentred(c.text);
    EXPECT_EQ(console.transcript(), std::string(c.spaces, ' ') + c.text)
        << "length " << c.text.size();
  }
}

TEST(ReadLineTest, CutsAnOverlongLineAndDropsItsRest) {
  FakeConsole console("abcdefghij\nnext\n");
  TypedLine line = console.readLine(4);
  EXPECT_EQ(line.text, "abcd");
  EXPECT_TRUE(line.overflowed);
  line = console.readLine(4);
  EXPECT_EQ(line.text, "next");
  EXPECT_FALSE(line.overflowed);
}

TEST(ReadLineTest, EndOfScriptEndsInput) {
  FakeConsole console("last line without end");
  EXPECT_EQ(console.readLine(80).text, "last line without end");
  EXPECT_THROW(console.readLine(80), EndOfInput);
}

// The month and year questions of the listing: "%2u" then "%4u" on one
// shared buffer.
struct UnsignedCase {
  const char* script;
  std::optional<unsigned> month;
  std::optional<unsigned> year;
  const char* unreadAfterFlush;  // what a later line read sees
};

class ReadUnsignedTest : public testing::TestWithParam<UnsignedCase> {};

TEST_P(ReadUnsignedTest, SharesOneBufferBetweenReads) {
  const UnsignedCase& c = GetParam();
  FakeConsole console(std::string(c.script) + "after\n");
  EXPECT_EQ(console.readUnsigned(2), c.month);
  EXPECT_EQ(console.readUnsigned(4), c.year);
  console.flushAll();
  EXPECT_EQ(console.readLine(80).text, c.unreadAfterFlush);
}

INSTANTIATE_TEST_SUITE_P(
    MonthAndYear, ReadUnsignedTest,
    testing::Values(
        UnsignedCase{"03\n1991\n", 3u, 1991u, "after"},
        UnsignedCase{"3\n91\n", 3u, 91u, "after"},
        // Empty lines and blanks keep the question waiting.
        UnsignedCase{"\n  \n 3\n\n1991\n", 3u, 1991u, "after"},
        // Digits beyond the month's two are the year, without a wait.
        UnsignedCase{"031991\n", 3u, 1991u, "after"},
        UnsignedCase{"0319912\n", 3u, 1991u, "after"},
        // Not a digit: nothing is taken, so the year meets the same text.
        UnsignedCase{"abc\n", std::nullopt, std::nullopt, "after"},
        UnsignedCase{"-3\n1991\n", std::nullopt, std::nullopt, "1991"},
        UnsignedCase{"3 x\n", 3u, std::nullopt, "after"}));

TEST(ReadUnsignedTest, LineReadTakesWhatTheBufferStillHolds) {
  FakeConsole console("12 rest of line\nnext\n");
  EXPECT_EQ(console.readUnsigned(2), 12u);
  EXPECT_EQ(console.readLine(80).text, " rest of line");
  EXPECT_EQ(console.readLine(80).text, "next");
}

TEST(ReadUnsignedTest, EndOfScriptWhileWaitingEndsInput) {
  FakeConsole console("\n\n");
  EXPECT_THROW(console.readUnsigned(2), EndOfInput);
}

TEST(FlushAllTest, KeepsKeysForTheKeyWait) {
  FakeConsole console("7\nyz");
  EXPECT_EQ(console.readUnsigned(2), 7u);
  console.flushAll();
  EXPECT_EQ(console.waitKey(), 'y');
}

}  // namespace
}  // namespace tambro
