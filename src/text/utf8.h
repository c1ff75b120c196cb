// UTF-8 as the console, the printer and the typed fields meet it: which
// bytes continue a character, how many follow a lead byte, and the one
// decoder that says whether the bytes at the head of a text are a
// well-formed character and which.
#ifndef TAMBRO_TEXT_UTF8_H_
#define TAMBRO_TEXT_UTF8_H_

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

// The bytes at the head of a text that one character takes as far as they
// go: its lead byte and the continuation bytes after it, up to as many as
// the lead calls for. A stray byte is a character of its own.
struct CharacterSpan {
  std::size_t length = 0;
  // False when the text ends before all the continuation bytes the lead
  // calls for; a character cut short by another byte ends there complete.
  bool complete = true;
};
CharacterSpan characterSpan(std::string_view text);

// One character at the head of a text.
struct DecodedCharacter {
  char32_t codePoint = 0;
  std::size_t length = 0;  // 1 to 4 bytes; 0 when the bytes are none
};

// The well-formed UTF-8 character at the head of `text`, or length 0 when
// its bytes are none: an empty text, a stray or continuation byte, a
// character cut short, an overlong form, a surrogate, or a code point over
// U+10FFFF.
DecodedCharacter decodeUtf8(std::string_view text);

// The length of the well-formed character at the head of `text`; 0 when
// there is none.
inline std::size_t wellFormedLength(std::string_view text) {
  return decodeUtf8(text).length;
}

}  // namespace tambro

#endif  // TAMBRO_TEXT_UTF8_H_
