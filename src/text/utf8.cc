/*
 * Splits and decodes UTF-8 from the head of a text. characterSpan only counts bytes by the lead's
 * demand, while decodeUtf8 also checks ranges and gives length 0 for anything ill-formed or cut
 * short.
 */
#include "text/utf8.h"

#include "text/control_codes.h"

namespace tambro {

CharacterSpan characterSpan(std::string_view text) {
  if (text.empty()) return {0, false};
  const std::size_t wanted = 1 + continuationCount(byteAt(text, 0));
  std::size_t taken = 1;
  while (taken < wanted && taken < text.size() &&
         isContinuationByte(byteAt(text, taken)))
    ++taken;
  // The flag tells whether more bytes could still extend the character: E2 82 at the end of the
  // text gives {2, false}, but E2 82 "A" gives {2, true}.
  return {taken, taken == wanted || taken < text.size()};
}

DecodedCharacter decodeUtf8(std::string_view text) {
  if (text.empty()) return {};
  const auto lead = byteAt(text, 0);
  if (lead < 0x80) return {lead, 1};
  const std::size_t following = continuationCount(lead);
  if (following == 0 || text.size() <= following) return {};
  // The second byte's range rules out the overlong forms, the surrogates
  // and what lies beyond U+10FFFF.
  std::uint8_t low = 0x80;
  std::uint8_t high = 0xBF;
  if (lead == 0xE0) low = 0xA0;
  if (lead == 0xED) high = 0x9F;
  if (lead == 0xF0) low = 0x90;
  if (lead == 0xF4) high = 0x8F;
  const auto second = byteAt(text, 1);
  if (second < low || second > high) return {};
  static constexpr std::uint8_t kLeadBits[] = {0, 0x1F, 0x0F, 0x07};
  char32_t codePoint = lead & kLeadBits[following];
  for (std::size_t i = 1; i <= following; ++i) {
    const auto byte = byteAt(text, i);
    if (!isContinuationByte(byte)) return {};
    // Each continuation byte adds six bits: C3 A9 starts as 3, and 3 << 6 with 29h gives E9h.
    codePoint = (codePoint << 6) | (byte & 0x3F);
  }
  return {codePoint, following + 1};
}

}  // namespace tambro
