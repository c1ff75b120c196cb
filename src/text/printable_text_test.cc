#include "text/printable_text.h"

#include <gtest/gtest.h>

#include <ios>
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

std::string utf8Of(char32_t codePoint) {
  std::string text;
  if (codePoint < 0x80) return std::string(1, static_cast<char>(codePoint));
  if (codePoint < 0x800) {
    text += static_cast<char>(0xC0 | (codePoint >> 6));
  } else if (codePoint < 0x10000) {
    text += static_cast<char>(0xE0 | (codePoint >> 12));
    text += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
  } else {
    text += static_cast<char>(0xF0 | (codePoint >> 18));
    text += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
    text += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
  }
  return text + static_cast<char>(0x80 | (codePoint & 0x3F));
}

// Format characters reorder (U+202E turns "txt.exe" into "exe.txt" on the
// screen), hide or break the text around them; each shows as "?" under
// UTF-8, and the characters just outside each run of them stay.
TEST(PrintableTextTest, ShowsFormatCharactersAndSeparatorsAsMarks) {
  const char32_t marked[] = {
      0x00AD,  0x0600,  0x0605,  0x061C,  0x06DD,  0x070F,  0x0890,  0x08E2,
      0x180E,  0x200B,  0x200C,  0x200D,  0x200E,  0x200F,  0x2028,  0x2029,
      0x202A,  0x202E,  0x2060,  0x2064,  0x2066,  0x2069,  0x206F,  0xFEFF,
      0xFFF9,  0xFFFB,  0x110BD, 0x110CD, 0x13430, 0x1343F, 0x1BCA0, 0x1BCA3,
      0x1D173, 0x1D17A, 0xE0000, 0xE0001, 0xE0041, 0xE007F};
  const char32_t kept[] = {0x00AC,  0x00AE,  0x05FF,  0x0606,  0x200A,
                           0x2010,  0x2027,  0x202F,  0x205F,  0x2070,
                           0xFEFE,  0xFF00,  0xFFF8,  0xFFFC,  0x1342F,
                           0x13440, 0x1D172, 0x1D17B, 0xDFFFF, 0xE0080};
  for (char32_t codePoint : marked) {
    const std::string character = utf8Of(codePoint);
    EXPECT_TRUE(isFormatCharacter(codePoint))
        << std::hex << static_cast<unsigned>(codePoint);
    EXPECT_EQ(printableText("a" + character + "b", CharacterSet::Utf8), "a?b")
        << std::hex << static_cast<unsigned>(codePoint);
    EXPECT_FALSE(showsAsItself(character, CharacterSet::Utf8));
  }
  for (char32_t codePoint : kept) {
    const std::string character = utf8Of(codePoint);
    EXPECT_FALSE(isFormatCharacter(codePoint))
        << std::hex << static_cast<unsigned>(codePoint);
    EXPECT_EQ(printableText(character, CharacterSet::Utf8), character)
        << std::hex << static_cast<unsigned>(codePoint);
  }
  // A file name that a right-to-left override would show as "gpj.exe".
  EXPECT_EQ(printableText("exe\xe2\x80\xaejpg.dat", CharacterSet::Utf8),
            "exe?jpg.dat");
  // An 8-bit character set has none of them: its bytes A0h to FFh stay.
  EXPECT_EQ(printableText("\xad\xe2\x80\xae", CharacterSet::EightBit),
            "\xad\xe2?\xae");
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

// A message quotes a file's name or an argument on its one row on a
// terminal, and exactly as given into a file or a pipe.
TEST(PrintableTextTest, MessagesQuoteSafelyOnlyOnATerminal) {
  const std::string name =
      "z\x1b]0;PWNED\x07\n\x9b"
      "6n\xe2\x80\xae.dat";
  EXPECT_EQ(shownInMessage(name, CharacterSet::Utf8), "z?]0;PWNED???6n?.dat");
  EXPECT_EQ(shownInMessage(name, CharacterSet::EightBit),
            "z?]0;PWNED???6n\xe2?\xae.dat");
  EXPECT_EQ(shownInMessage(name, std::nullopt), name);
}

}  // namespace
}  // namespace tambro
