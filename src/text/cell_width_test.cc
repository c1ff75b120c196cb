#include "text/cell_width.h"

#include <gtest/gtest.h>

#include <string>

#include "testing/utf8_locale_test.h"

namespace tambro {
namespace {

// wcwidth answers under the current LC_CTYPE; these cases need UTF-8.
using CellWidthTest = Utf8LocaleTest;

TEST_F(CellWidthTest, CountsCellsAsTheTerminalDoes) {
  struct Case {
    const char* text;
    std::size_t length;
    int cells;
  };
  const CellWidths utf8(true);
  for (const Case& c : {
           Case{"a", 1, 1}, Case{"\xc3\xa9", 2, 1},  // é
           Case{"\xe6\x9d\xb1", 3, 2},               // 東, double width
           Case{"\xef\xbc\xa1", 3, 2},               // fullwidth A
           Case{"\xcc\x81", 2, 0},                   // combining acute accent
           Case{"\xe2\x80\x8b", 3, 0},               // zero width space
           Case{"\xf0\x9f\x98\x80", 4, 2},           // an emoji
           Case{"\xc3", 1, 1},          // cut short: one replacement cell
           Case{"\xc0\xaf", 1, 1},      // overlong: byte by byte
           Case{"\xed\xa0\x80", 1, 1},  // a surrogate
           Case{"\xa9", 1, 1},          // a stray continuation byte
       }) {
    const MeasuredCharacter measured = utf8.measure(c.text, 0);
    EXPECT_EQ(measured.length, c.length) << c.text;
    EXPECT_EQ(measured.cells, c.cells) << c.text;
  }
}

TEST_F(CellWidthTest, OtherCharacterSetsCountEveryByteAsOneCell) {
  const CellWidths eightBit(false);
  for (const std::string text : {"a", "\xe6\x9d\xb1", "\xcc\x81", "\xff"}) {
    const MeasuredCharacter measured = eightBit.measure(text, 0);
    EXPECT_EQ(measured.length, 1u) << text;
    EXPECT_EQ(measured.cells, 1) << text;
  }
}

}  // namespace
}  // namespace tambro
