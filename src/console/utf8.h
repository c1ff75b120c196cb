// The two facts about UTF-8 that key decoding and line editing need: which
// bytes continue a character, and how many follow a lead byte.
#ifndef TAMBRO_CONSOLE_UTF8_H_
#define TAMBRO_CONSOLE_UTF8_H_

#include <cstddef>
#include <cstdint>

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

}  // namespace tambro

#endif  // TAMBRO_CONSOLE_UTF8_H_
