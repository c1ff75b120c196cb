#include "console/cell_width.h"

#include <cstdint>
#include <cwchar>

#include "console/character_set.h"
#include "console/control_codes.h"
#include "console/utf8.h"

namespace tambro {
namespace {

// The code point of the well-formed UTF-8 character at `index` and its
// length; length 0 when the bytes there are not one.
struct Decoded {
  char32_t codePoint = 0;
  std::size_t length = 0;
};

Decoded decodeUtf8(std::string_view text, std::size_t index) {
  const std::uint8_t lead = byteAt(text, index);
  const std::size_t continuation = continuationCount(lead);
  if (continuation == 0 || index + continuation >= text.size()) return {};
  static constexpr std::uint8_t kLeadBits[] = {0, 0x1F, 0x0F, 0x07};
  static constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
  char32_t codePoint = lead & kLeadBits[continuation];
  for (std::size_t next = 1; next <= continuation; ++next) {
    const std::uint8_t byte = byteAt(text, index + next);
    if (!isContinuationByte(byte)) return {};
    codePoint = (codePoint << 6) | (byte & 0x3F);
  }
  // Overlong forms, surrogates and values past U+10FFFF are no characters.
  if (codePoint < kSmallest[continuation] || codePoint > 0x10FFFF ||
      (codePoint >= 0xD800 && codePoint <= 0xDFFF))
    return {};
  return {codePoint, continuation + 1};
}

}  // namespace

CellWidths CellWidths::fromLocale() {
  return CellWidths(characterSetOfLocale() == CharacterSet::Utf8);
}

MeasuredCharacter CellWidths::measure(std::string_view text,
                                      std::size_t index) const {
  if (!utf8_ || byteAt(text, index) < 0x80) return {1, 1};
  const Decoded decoded = decodeUtf8(text, index);
  if (decoded.length == 0) return {1, 1};
  const int width = wcwidth(static_cast<wchar_t>(decoded.codePoint));
  // wcwidth knows no width for a character outside its tables; terminals
  // give such a character one cell.
  return {decoded.length, width < 0 ? 1 : width};
}

}  // namespace tambro
