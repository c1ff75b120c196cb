/*
 * Builds the shown text in one pass from left to right. Bytes below 80h, and every byte when no
 * character set is given, are judged singly; other bytes go to appendWide, which reports how many
 * it used so that the loop can move on. showsAsItself runs the same pass and compares the result
 * with its input.
 */
#include "text/printable_text.h"

#include <cstddef>
#include <cstdint>

#include "text/control_codes.h"
#include "text/utf8.h"

namespace tambro {
namespace {

constexpr char kShownForControl = '?';
constexpr std::uint8_t kFirstC1 = 0x80;
constexpr std::uint8_t kLastC1 = 0x9F;
// U+0080 to U+009F in UTF-8: C2 80 to C2 9F.
constexpr std::uint8_t kC1LeadByte = 0xC2;

bool isControlShownAsMark(std::uint8_t byte, LineEnds lineEnds) {
  if (byte == '\n') return lineEnds == LineEnds::Mark;
  return isAsciiControl(byte);
}

bool isC1Character(std::string_view character) {
  // Needs no lower bound for the second byte: the character has passed wellFormedLength, so that
  // byte is at least 80h.
  return character.size() == 2 && byteAt(character, 0) == kC1LeadByte &&
         byteAt(character, 1) <= kLastC1;
}

// Appends the non-ASCII character at the head of `rest` and gives the bytes
// it took.
std::size_t appendWide(std::string_view rest, CharacterSet set,
                       std::string* shown) {
  const auto lead = byteAt(rest, 0);
  if (set == CharacterSet::EightBit) {
    *shown += lead <= kLastC1 ? kShownForControl : rest[0];
    return 1;
  }
  const std::size_t length = wellFormedLength(rest);
  if (length == 0) {
    *shown += kShownForControl;
    return 1;
  }
  const std::string_view character = rest.substr(0, length);
  if (isC1Character(character))
    *shown += kShownForControl;
  else
    *shown += character;
  return length;
}

}  // namespace

std::string printableText(std::string_view text,
                          std::optional<CharacterSet> set, LineEnds lineEnds) {
  std::string shown;
  shown.reserve(text.size());
  std::size_t position = 0;
  while (position < text.size()) {
    const auto byte = byteAt(text, position);
    // Without a set, bytes above 7Fh come this way too and stay, since isAsciiControl is false for
    // them.
    if (byte < kFirstC1 || !set) {
      shown += isControlShownAsMark(byte, lineEnds) ? kShownForControl
                                                    : text[position];
      ++position;
    } else {
      position += appendWide(text.substr(position), *set, &shown);
    }
  }
  return shown;
}

bool showsAsItself(std::string_view character, CharacterSet set) {
  // Refuses two characters passed together, which the comparison below would accept. That
  // comparison in turn refuses a lone high byte under UTF-8, and C3 9F under an 8-bit set, where
  // 9F turns into "?".
  if (character.size() > 1 && wellFormedLength(character) != character.size())
    return false;
  return printableText(character, set, LineEnds::Mark) == character;
}

}  // namespace tambro
