// The shortest text of a double that reads back as the same double, the
// bytes std::to_chars(out, end, value) writes, found by exact integer
// arithmetic for the doubles a computation mostly gives.
#ifndef TAMBRO_NUMBERS_DOUBLE_TEXT_H_
#define TAMBRO_NUMBERS_DOUBLE_TEXT_H_

#include <cstddef>
#include <string>

namespace tambro {

// The longest such text: a sign, 17 digits, the point and "e-308".
inline constexpr std::size_t kMaxDoubleTextLength = 24;
// The room writeDoubleText needs: it writes some bytes past the text in
// whole words, for speed.
inline constexpr std::size_t kDoubleTextRoom = 32;

// Writes the text at `out`, which has kDoubleTextRoom bytes of room, and
// returns its end.
char* writeDoubleText(char* out, double value);
// The same text as a string.
std::string doubleText(double value);

}  // namespace tambro

#endif  // TAMBRO_NUMBERS_DOUBLE_TEXT_H_
