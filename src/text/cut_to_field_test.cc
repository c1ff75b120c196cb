/*
 * Runs cutToField over a table of texts and capacities, and checks both the returned flag and the
 * text left behind.
 */
#include "text/cut_to_field.h"

#include <gtest/gtest.h>

#include <string>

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

}  // namespace
}  // namespace tambro
