// The control codes that the key decoder, the line editor and the text
// shown from files all look at, in one place, and the one way they read a
// byte of a key or a text as the number those codes are.
#ifndef TAMBRO_TEXT_CONTROL_CODES_H_
#define TAMBRO_TEXT_CONTROL_CODES_H_

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tambro {

// Escape: the key itself, and the first byte of every escape sequence.
inline constexpr std::uint8_t kEscapeKey = 0x1B;
// Backspace as the PC keyboard gives it.
inline constexpr std::uint8_t kBackspaceKey = 0x08;
// DEL: what Linux terminals send for Backspace; in text, a control.
inline constexpr std::uint8_t kDeleteCode = 0x7F;

// The C0 controls and DEL: bytes that act on a terminal or a printer
// instead of showing.
inline bool isAsciiControl(std::uint8_t byte) {
  return byte < 0x20 || byte == kDeleteCode;
}

inline std::uint8_t byteAt(std::string_view bytes, std::size_t index) {
  return static_cast<std::uint8_t>(bytes[index]);
}

}  // namespace tambro

#endif  // TAMBRO_TEXT_CONTROL_CODES_H_
