#include "text/break_at_spaces.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/utf8_locale_test.h"

namespace tambro {
namespace {

using Rows = std::vector<std::string>;

TEST(BreakAtSpacesTest, BreaksAtSpacesToTheWidth) {
  struct Case {
    std::string text;
    int width;
    LongWord longWord;
    Rows rows;
  };
  const LongWord own = LongWord::OwnRow;
  const LongWord broken = LongWord::BrokenAtRowEnd;
  for (const Case& c : std::vector<Case>{
           {"", 10, own, {""}},
           {"one two", 7, own, {"one two"}},  // a row that fills the width
           {"one two", 6, own, {"one", "two"}},
           {"one  two", 10, own, {"one  two"}},  // spaces inside a row stay
           {"ab wordtoolong cd", 5, own, {"ab", "wordtoolong", "cd"}},
           // A long word starts where it would and is broken at the row's
           // end; the space before it goes when nothing more fits.
           {"ab wordtoolong cd", 5, broken, {"ab wo", "rdtoo", "long", "cd"}},
           {"abcd wordtoolong", 5, broken, {"abcd", "wordt", "oolon", "g"}},
           {"abc wordtoolong", 5, broken, {"abc w", "ordto", "olong"}},
       }) {
    EXPECT_EQ(breakAtSpaces(c.text, c.width, CellWidths(false), c.longWord),
              c.rows)
        << c.text << " in " << c.width;
  }
}

using BreakAtSpacesUtf8Test = Utf8LocaleTest;

TEST_F(BreakAtSpacesUtf8Test, CountsCellsNotBytes) {
  const CellWidths cells(true);
  // "für" is three cells in four bytes; a double-width character that
  // would pass the row's end begins the next row.
  EXPECT_EQ(breakAtSpaces("für für", 7, cells, LongWord::OwnRow),
            (Rows{"für für"}));
  EXPECT_EQ(breakAtSpaces("a \xe6\x97\xa5\xe6\x97\xa5\xe6\x97\xa5", 4, cells,
                          LongWord::BrokenAtRowEnd),
            (Rows{"a \xe6\x97\xa5", "\xe6\x97\xa5\xe6\x97\xa5"}));
  EXPECT_EQ(breakAtSpaces("abc \xe6\x97\xa5\xe6\x97\xa5\xe6\x97\xa5", 4, cells,
                          LongWord::BrokenAtRowEnd),
            (Rows{"abc", "\xe6\x97\xa5\xe6\x97\xa5", "\xe6\x97\xa5"}));
}

}  // namespace
}  // namespace tambro
