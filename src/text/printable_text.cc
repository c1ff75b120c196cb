/*
 * Turns text from outside into text that can be shown without acting on the terminal, putting one
 * question mark in place of each control, invisible format character or undecodable byte.
 * printableText walks the bytes, settles ASCII itself and hands higher bytes to appendWide, which
 * judges them by the character set. The message helpers and showsAsItself are built on that walk,
 * so they share its rules.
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
  // Newline is tested first because isAsciiControl would count it as a control whatever lineEnds
  // says.
  if (byte == '\n') return lineEnds == LineEnds::Mark;
  return isAsciiControl(byte);
}

bool isC1Character(std::string_view character) {
  return character.size() == 2 && byteAt(character, 0) == kC1LeadByte &&
         byteAt(character, 1) <= kLastC1;
}

struct CodeRange {
  char32_t first;
  char32_t last;
};

// Unicode's General Category Cf as of Unicode 15, in order, with the whole
// block of tags (U+E0000 to U+E007F, some of it unassigned, all of it
// invisible), and the line and paragraph separators.
constexpr CodeRange kFormatCharacters[] = {
    {0x00AD, 0x00AD},   {0x0600, 0x0605},   {0x061C, 0x061C},
    {0x06DD, 0x06DD},   {0x070F, 0x070F},   {0x0890, 0x0891},
    {0x08E2, 0x08E2},   {0x180E, 0x180E},   {0x200B, 0x200F},
    {0x2028, 0x202E},   {0x2060, 0x2064},   {0x2066, 0x206F},
    {0xFEFF, 0xFEFF},   {0xFFF9, 0xFFFB},   {0x110BD, 0x110BD},
    {0x110CD, 0x110CD}, {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3},
    {0x1D173, 0x1D17A}, {0xE0000, 0xE007F},
};

// Appends the non-ASCII character at the head of `rest` and gives the bytes
// it took.
std::size_t appendWide(std::string_view rest, CharacterSet set,
                       std::string* shown) {
  const auto lead = byteAt(rest, 0);
  // Only bytes from 80h up arrive here, so this one comparison picks out 80h to 9Fh, the C1
  // controls of an 8-bit set.
  if (set == CharacterSet::EightBit) {
    *shown += lead <= kLastC1 ? kShownForControl : rest[0];
    return 1;
  }
  const DecodedCharacter decoded = decodeUtf8(rest);
  // Only one byte is given up, so reading resumes at the next: C3h followed by 'z' shows as "?z".
  if (decoded.length == 0) {
    *shown += kShownForControl;
    return 1;
  }
  const std::string_view character = rest.substr(0, decoded.length);
  if (isC1Character(character) || isFormatCharacter(decoded.codePoint))
    *shown += kShownForControl;
  else
    *shown += character;
  return decoded.length;
}

}  // namespace

bool isFormatCharacter(char32_t codePoint) {
  // The early exit relies on the table being in ascending order: 0606h is past the range ending at
  // 0605h and below 061Ch, so the search stops there.
  for (const CodeRange& range : kFormatCharacters) {
    if (codePoint < range.first) return false;
    if (codePoint <= range.last) return true;
  }
  return false;
}

std::string printableText(std::string_view text,
                          std::optional<CharacterSet> set, LineEnds lineEnds) {
  std::string shown;
  shown.reserve(text.size());
  std::size_t position = 0;
  while (position < text.size()) {
    const auto byte = byteAt(text, position);
    // With no set given, bytes from 80h up are copied unchanged, while ASCII controls are still
    // marked.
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

std::string shownInMessage(std::string_view text,
                           std::optional<CharacterSet> terminal) {
  // Without a terminal the text stays byte for byte as it is, controls included, unlike
  // printableText with no set.
  if (!terminal) return std::string(text);
  return printableText(text, *terminal, LineEnds::Mark);
}

std::string quotedInMessage(std::string_view text,
                            std::optional<CharacterSet> terminal) {
  return "'" + shownInMessage(text, terminal) + "'";
}

bool showsAsItself(std::string_view character, CharacterSet set) {
  // A longer string must be exactly one character. A single byte goes straight to the comparison,
  // where a lone high byte under UTF-8 becomes '?' and so differs.
  if (character.size() > 1 && wellFormedLength(character) != character.size())
    return false;
  return printableText(character, set, LineEnds::Mark) == character;
}

}  // namespace tambro
