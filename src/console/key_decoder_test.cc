/*
 * Runs decodeKey() on bytes as terminals send them and checks the first key it finds: how many
 * bytes it takes and which codes it gives. The flag says whether more bytes may still come. The
 * table passes false, so a begun sequence must be settled as it stands; the other tests mostly
 * pass true, for keys typed ahead, sequences that must wait and one that does not end.
 */
#include "console/key_decoder.h"

#include <gtest/gtest.h>

#include <string>

namespace tambro {
namespace {

struct KeyCase {
  const char* name;
  std::string bytes;  // what the terminal sent, with nothing more to come
  // Bytes the key takes from the front: all of `bytes`, except for two escapes in a row, where the
  // second is left.
  std::size_t length;
  unsigned code;
  // Set for cursor, editing and function keys, with code 0; characters and control keys have 0
  // here. Both are 0 for a key without a PC code.
  unsigned scanCode;
};

void PrintTo(const KeyCase& c, std::ostream* out) { *out << c.name; }

class DecodeKeyTest : public testing::TestWithParam<KeyCase> {};

TEST_P(DecodeKeyTest, GivesThePcCodes) {
  const KeyCase& c = GetParam();
  const std::optional<DecodedKey> key = decodeKey(c.bytes, false);
  ASSERT_TRUE(key.has_value());
  EXPECT_EQ(key->length, c.length);
  EXPECT_EQ(key->code, c.code);
  EXPECT_EQ(key->scanCode, c.scanCode);
}

// Different forms of a key must agree: Home is 0x47 as ESC [ H, ESC O H, ESC [ 1 ~ and ESC [ 7 ~.
// A modifier of 1 means none, so ESC [ 1 ; 1 A is still Up, 0x48.
INSTANTIATE_TEST_SUITE_P(
    Keys, DecodeKeyTest,
    testing::Values(
        KeyCase{"letter", "a", 1, 'a', 0}, KeyCase{"enter", "\r", 1, 0x0D, 0},
        KeyCase{"backspace 7F", "\x7f", 1, 0x08, 0},
        KeyCase{"backspace 08", "\b", 1, 0x08, 0},
        KeyCase{"lone escape", "\x1b", 1, 0x1B, 0},
        KeyCase{"escape then escape", "\x1b\x1b", 1, 0x1B, 0},
        KeyCase{"ctrl-s", "\x13", 1, 0x13, 0},
        // xterm's normal cursor keys and their SS3 application forms.
        KeyCase{"up", "\x1b[A", 3, 0, 0x48},
        KeyCase{"down", "\x1b[B", 3, 0, 0x50},
        KeyCase{"right", "\x1b[C", 3, 0, 0x4D},
        KeyCase{"left", "\x1b[D", 3, 0, 0x4B},
        KeyCase{"home", "\x1b[H", 3, 0, 0x47},
        KeyCase{"end", "\x1b[F", 3, 0, 0x4F},
        KeyCase{"ss3 up", "\x1bOA", 3, 0, 0x48},
        KeyCase{"ss3 left", "\x1bOD", 3, 0, 0x4B},
        KeyCase{"ss3 home", "\x1bOH", 3, 0, 0x47},
        KeyCase{"ss3 end", "\x1bOF", 3, 0, 0x4F},
        KeyCase{"f1", "\x1bOP", 3, 0, 0x3B},
        KeyCase{"f4", "\x1bOS", 3, 0, 0x3E},
        // VT220 and rxvt "~" forms, the Linux console's F1 to F5.
        KeyCase{"home 1~", "\x1b[1~", 4, 0, 0x47},
        KeyCase{"insert", "\x1b[2~", 4, 0, 0x52},
        KeyCase{"delete", "\x1b[3~", 4, 0, 0x53},
        KeyCase{"end 4~", "\x1b[4~", 4, 0, 0x4F},
        KeyCase{"page up", "\x1b[5~", 4, 0, 0x49},
        KeyCase{"page down", "\x1b[6~", 4, 0, 0x51},
        KeyCase{"rxvt home", "\x1b[7~", 4, 0, 0x47},
        KeyCase{"rxvt end", "\x1b[8~", 4, 0, 0x4F},
        KeyCase{"rxvt f1", "\x1b[11~", 5, 0, 0x3B},
        KeyCase{"f5", "\x1b[15~", 5, 0, 0x3F},
        KeyCase{"f6", "\x1b[17~", 5, 0, 0x40},
        KeyCase{"f10", "\x1b[21~", 5, 0, 0x44},
        KeyCase{"f11", "\x1b[23~", 5, 0, 0x85},
        KeyCase{"f12", "\x1b[24~", 5, 0, 0x86},
        KeyCase{"linux f1", "\x1b[[A", 4, 0, 0x3B},
        KeyCase{"linux f5", "\x1b[[E", 4, 0, 0x3F},
        KeyCase{"explicit unmodified", "\x1b[1;1A", 6, 0, 0x48},
        // No PC code: taken whole, 0 and then 0.
        KeyCase{"ctrl-up", "\x1b[1;5A", 6, 0, 0},
        KeyCase{"shift-f1", "\x1b[1;2P", 6, 0, 0},
        KeyCase{"ctrl-delete", "\x1b[3;5~", 6, 0, 0},
        KeyCase{"f13", "\x1b[25~", 5, 0, 0},
        KeyCase{"rxvt shift-delete", "\x1b[3$", 4, 0, 0},
        KeyCase{"rxvt ctrl-up", "\x1bOa", 3, 0, 0},
        KeyCase{"keypad 5", "\x1b[E", 3, 0, 0},
        KeyCase{"private marker", "\x1b[?1A", 5, 0, 0},
        KeyCase{"alt-x", "\x1bx", 2, 0, 0},
        KeyCase{"alt-backspace", "\x1b\x7f", 2, 0, 0},
        KeyCase{"alt-e-acute", "\x1b\xc3\xa9", 3, 0, 0},
        KeyCase{"csi cut short", "\x1b[1;5", 5, 0, 0},
        KeyCase{"alt-[", "\x1b[", 2, 0, 0},
        // One UTF-8 character is one key, giving its lead byte.
        KeyCase{"e-acute", "\xc3\xa9", 2, 0xC3, 0},
        KeyCase{"euro", "\xe2\x82\xac", 3, 0xE2, 0},
        KeyCase{"stray continuation", "\xa9", 1, 0xA9, 0},
        KeyCase{"latin-1 byte", "\xe9", 1, 0xE9, 0}));

TEST(DecodeKeyTest, TakesOnlyTheFirstKeyOfTypedAhead) {
  struct Case {
    std::string bytes;
    std::size_t length;
    unsigned code;
  };
  // ESC ESC [ A gives only the first escape, so the arrow stays whole for the next call. In C3 z
  // the z is no continuation byte, so C3 can wait for nothing and is given alone.
  for (const Case& c : {Case{"ab", 1, 'a'}, Case{"\x1b[Ax", 3, 0},
                        Case{"\x1b\x1b[A", 1, 0x1B}, Case{"\xc3\xa9z", 2, 0xC3},
                        // A control byte breaks a sequence off and stays.
                        Case{"\x1b[1\r", 3, 0}, Case{"\xc3z", 1, 0xC3}}) {
    const std::optional<DecodedKey> key = decodeKey(c.bytes, true);
    ASSERT_TRUE(key.has_value()) << c.bytes;
    EXPECT_EQ(key->length, c.length) << c.bytes;
    EXPECT_EQ(key->code, c.code) << c.bytes;
  }
}

// Each prefix is tried twice: while more may come it is no key yet, but once nothing more comes it
// must give one, or a lone Escape would never be reported.
TEST(DecodeKeyTest, WaitsForTheRestOfABegunSequence) {
  for (const std::string bytes :
       {"\x1b", "\x1b[", "\x1b[1", "\x1b[1;5", "\x1bO", "\x1b[[", "\xc3",
        "\xe2\x82", "\x1b\xc3"}) {
    EXPECT_FALSE(decodeKey(bytes, true).has_value()) << bytes;
    EXPECT_TRUE(decodeKey(bytes, false).has_value()) << bytes;
  }
  // Empty input gives no key, whatever the flag.
  EXPECT_FALSE(decodeKey("", true).has_value());
  EXPECT_FALSE(decodeKey("", false).has_value());
}

TEST(DecodeKeyTest, EndlessSequenceIsCutOff) {
  // Digits are parameters and do not end a CSI sequence, so these 102 bytes stay unfinished; the
  // decoder must stop waiting although more may come.
  const std::string garbage = "\x1b[" + std::string(100, '1');
  const std::optional<DecodedKey> key = decodeKey(garbage, true);
  ASSERT_TRUE(key.has_value());
  EXPECT_EQ(key->code, 0);
  EXPECT_EQ(key->scanCode, 0);
  EXPECT_LE(key->length, 32u);
}

}  // namespace
}  // namespace tambro
