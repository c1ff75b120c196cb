// The facts about UTF-8 that key decoding, line editing and showing a
// file's text need: which bytes continue a character, how many follow a
// lead byte, and whether a character is well formed.
#ifndef TAMBRO_CONSOLE_UTF8_H_
#define TAMBRO_CONSOLE_UTF8_H_

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tambro {

inline bool isContinuationByte(std::uint8_t byte) {
  return (byte & 0xC0) == 0x80;
}

// How many continuation bytes follow this lead byte in well-formed UTF-8;
// 0 for a stray byte, which stands for itself.
inline std::size_t continuationCount(std::uint8_t lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 1;
  if (lead >= 0xE0 && lead <= 0xEF) return 2;
  if (lead >= 0xF0 && lead <= 0xF4) return 3;
  return 0;
}

// The length (1 to 4) of the well-formed UTF-8 character at the head of
// `text`, or 0 when its bytes are none: a stray or continuation byte, a
// character cut short, an overlong form, a surrogate, or a code point over
// U+10FFFF.
inline std::size_t wellFormedLength(std::string_view text) {
  if (text.empty()) return 0;
  const auto lead = static_cast<std::uint8_t>(text[0]);
  if (lead < 0x80) return 1;
  const std::size_t following = continuationCount(lead);
  if (following == 0 || text.size() <= following) return 0;
  // The second byte's range rules out the overlong forms, the surrogates
  // and what lies beyond U+10FFFF.
  std::uint8_t low = 0x80;
  std::uint8_t high = 0xBF;
  if (lead == 0xE0) low = 0xA0;
  if (lead == 0xED) high = 0x9F;
  if (lead == 0xF0) low = 0x90;
  if (lead == 0xF4) high = 0x8F;
  const auto second = static_cast<std::uint8_t>(text[1]);
  if (second < low || second > high) return 0;
  for (std::size_t i = 2; i <= following; ++i) {
    if (!isContinuationByte(static_cast<std::uint8_t>(text[i]))) return 0;
  }
  return following + 1;
}

}  // namespace tambro

#endif  // TAMBRO_CONSOLE_UTF8_H_
