/*
 * Checks printableText against tables of bytes written as hex escapes. The first test shows each
 * text under both character sets with line ends kept; the second takes one text and varies the set
 * and the line-end mode.
 */
#include "text/printable_text.h"

#include <gtest/gtest.h>

#include <string>

namespace tambro {
namespace {

// One text with its expected showing under each set; `what` names the case when a check fails.
struct PrintableCase {
  const char* what;
  std::string text;
  std::string underUtf8;
  std::string underEightBit;
};

TEST(PrintableTextTest, ShowsNoControlOfEitherCharacterSet) {
  // The control case gives its length, 9, because the text holds a NUL that would end it early.
  // Some literals are split after a hex escape, as a following "2" or "A" would be read as another
  // hex digit. Under the 8-bit set each byte stands alone: E2 82 AC keeps E2 and AC, and only 82,
  // within 80h to 9Fh, becomes "?".
  const PrintableCase cases[] = {
      {"plain text and the line end stay", "Ann Smith\n", "Ann Smith\n",
       "Ann Smith\n"},
      {"C0 controls and DEL", std::string("\x1b[2J\t\r\a\0\x7f", 9),
       "?[2J?????", "?[2J?????"},
      {"U+009B, the one-byte CSI, in UTF-8",
       "A\xc2\x9b"
       "2JB",
       "A?2JB", "A\xc2?2JB"},
      {"U+0080 and U+009F, the ends of C1", "\xc2\x80\xc2\x9f", "??",
       "\xc2?\xc2?"},
      {"U+00A0 and U+00FC follow the C1 controls", "\xc2\xa0\xc3\xbc",
       "\xc2\xa0\xc3\xbc", "\xc2\xa0\xc3\xbc"},
      {"three- and four-byte characters", "\xe2\x82\xac \xf0\x9f\x94\xa5",
       "\xe2\x82\xac \xf0\x9f\x94\xa5", "\xe2?\xac \xf0??\xa5"},
      {"lone C1 bytes and a DOS-era letter", "\x81\x9b\x9f\xa0\xff", "?????",
       "???\xa0\xff"},
      {"a character cut short",
       "\xe2\x82"
       "A\xc3",
       "??A?", "\xe2?A\xc3"},
      {"a continuation byte alone", "\xbf", "?", "\xbf"},
      {"overlong forms", "\xc0\x80\xc1\xbf\xe0\x80\x80", "???????",
       "\xc0?\xc1\xbf\xe0??"},
      {"a surrogate", "\xed\xa0\x80", "???", "\xed\xa0?"},
      {"beyond U+10FFFF and the bytes never used", "\xf4\x90\x80\x80\xf5\xfe",
       "??????", "\xf4???\xf5\xfe"},
      {"the last characters before the limits", "\xed\x9f\xbf\xf4\x8f\xbf\xbf",
       "\xed\x9f\xbf\xf4\x8f\xbf\xbf", "\xed?\xbf\xf4?\xbf\xbf"},
  };
  for (const PrintableCase& c : cases) {
    EXPECT_EQ(printableText(c.text, CharacterSet::Utf8), c.underUtf8) << c.what;
    EXPECT_EQ(printableText(c.text, CharacterSet::EightBit), c.underEightBit)
        << c.what;
  }
}

// A reason on a failure page stands on its row; a print job's title has
// no character set of its own to guard, only the ASCII controls.
TEST(PrintableTextTest, MarksLineEndsAndOnlyAsciiControlsWhenAsked) {
  const std::string text = "one\ntwo\t\xc2\x9b\x81\xc3\xa9";
  // Three marks follow "two": one for the tab, one for the pair C2 9B, which is a single
  // character, and one for the stray 81.
  EXPECT_EQ(printableText(text, CharacterSet::Utf8, LineEnds::Mark),
            "one?two???\xc3\xa9");
  // With no set, C2 9B and 81 pass through unchanged, and only the line end and the tab are
  // marked.
  EXPECT_EQ(printableText(text, std::nullopt, LineEnds::Mark),
            "one?two?\xc2\x9b\x81\xc3\xa9");
  // The default keeps line ends, so just the tab changes.
  EXPECT_EQ(printableText(text, std::nullopt), "one\ntwo?\xc2\x9b\x81\xc3\xa9");
}

}  // namespace
}  // namespace tambro
