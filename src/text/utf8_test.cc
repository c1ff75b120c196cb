#include "text/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace tambro {
namespace {

TEST(Utf8Test, DecodesOnlyWellFormedCharacters) {
  struct Case {
    std::string bytes;
    char32_t codePoint;
    std::size_t length;  // 0: no character
  };
  for (const Case& c : {
           Case{"a", U'a', 1}, Case{"\xc3\xa9z", U'\u00e9', 2},
           Case{"\xe2\x82\xac", U'\u20ac', 3},
           Case{"\xf0\x9f\x98\x80", U'\U0001f600', 4},
           Case{"\xf4\x8f\xbf\xbf", U'\U0010ffff', 4},
           Case{"\xed\x9f\xbf", U'\ud7ff', 3}, Case{"", 0, 0},
           Case{"\xa9", 0, 0},              // a continuation byte alone
           Case{"\xc3", 0, 0},              // cut short by the end
           Case{"\xe2\x82z", 0, 0},         // cut short by another byte
           Case{"\xc0\xaf", 0, 0},          // overlong
           Case{"\xe0\x9f\xbf", 0, 0},      // overlong
           Case{"\xed\xa0\x80", 0, 0},      // a surrogate
           Case{"\xf4\x90\x80\x80", 0, 0},  // past U+10FFFF
           Case{"\xf5\x80\x80\x80", 0, 0},  // a byte never used
       }) {
    const DecodedCharacter decoded = decodeUtf8(c.bytes);
    EXPECT_EQ(decoded.length, c.length) << c.bytes;
    if (c.length > 0) {
      EXPECT_EQ(decoded.codePoint, c.codePoint) << c.bytes;
    }
  }
}

TEST(Utf8Test, SpansTheBytesALeadCallsFor) {
  struct Case {
    std::string bytes;
    std::size_t length;
    bool complete;
  };
  for (const Case& c : {
           Case{"ab", 1, true}, Case{"\xe2\x82\xac!", 3, true},
           Case{"\xe2\x82", 2, false},  // more may come
           Case{"\xe2z", 1, true},      // broken off by another byte
           Case{"\xa9\xa9", 1, true},   // a stray byte is its own
       }) {
    const CharacterSpan span = characterSpan(c.bytes);
    EXPECT_EQ(span.length, c.length) << c.bytes;
    EXPECT_EQ(span.complete, c.complete) << c.bytes;
  }
}

}  // namespace
}  // namespace tambro
