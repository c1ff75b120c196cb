#include "text/cut_to_field.h"

#include <gtest/gtest.h>

#include <string>

#include "testing/utf8_locale_test.h"

namespace tambro {
namespace {

TEST(CutToFieldTest, CutsOnACharacterBoundary) {
  struct Case {
    std::string text;
    std::size_t capacity;
    std::string cut;
    bool overflowed;
  };
  for (const Case& c : {
           // In "abc\xc3\xa9" at 4 the first byte cut off is A9; its lead C3 at index 3 needs two
           // bytes, and 3 + 2 > 4, so the cut moves back to 3.
           Case{"abcdef", 4, "abcd", true},
           Case{"abcd", 4, "abcd", false},
           Case{"", 0, "", false},
           Case{"a", 0, "", true},
           Case{"abc\xc3\xa9", 4, "abc", true},
           Case{"abc\xc3\xa9", 5, "abc\xc3\xa9", false},
           Case{"ab\xe2\x82\xac", 4, "ab", true},
           Case{"ab\xe2\x82\xacz", 5, "ab\xe2\x82\xac", true},
           // Bytes that are no UTF-8 character are cut as bytes.
           Case{"abc\xc3z", 4, "abc\xc3", true},
           Case{"\xa9\xa9\xa9\xa9\xa9\xa9", 4, "\xa9\xa9\xa9\xa9", true},
       }) {
    // A copy, since cutToField shortens its argument in place.
    std::string text = c.text;
    EXPECT_EQ(cutToField(text, c.capacity), c.overflowed) << c.text;
    EXPECT_EQ(text, c.cut) << c.text;
  }
}

// wcwidth answers under the current LC_CTYPE; these cases need UTF-8.
using CutToCellsTest = Utf8LocaleTest;

TEST_F(CutToCellsTest, CutsToCellsAndPads) {
  struct Case {
    std::string text;
    bool utf8;
    int cells;
    std::string cut;
  };
  for (const Case& c : {
           Case{"Well 7", true, 8, "Well 7  "},
           Case{"abcdef", true, 4, "abcd"},
           Case{"", true, 3, "   "},
           // Two-byte characters of one cell count once.
           Case{"\xc3\xa9t\xc3\xa9", true, 3, "\xc3\xa9t\xc3\xa9"},
           Case{"\xc3\xa9t\xc3\xa9", true, 2, "\xc3\xa9t"},
           // A wide character past the edge goes whole; a space fills in.
           Case{"a\xe6\xb0\xb4\xe6\xb0\xb4", true, 4, "a\xe6\xb0\xb4 "},
           // A combining mark that fits stays with its letter.
           Case{"abe\xcc\x81", true, 3, "abe\xcc\x81"},
           // In an 8-bit set every byte is a cell.
           Case{"\xc3\xa9t\xc3\xa9", false, 3, "\xc3\xa9t"},
       }) {
    EXPECT_EQ(cutToCells(c.text, c.cells, CellWidths(c.utf8)), c.cut)
        << c.text << " in " << c.cells;
  }
}

}  // namespace
}  // namespace tambro
