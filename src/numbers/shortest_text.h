// The shortest text of a number read from decimal digits, written from the
// digits themselves: the bytes std::to_chars gives for the double that the
// digits read as, without converting that double back to decimal.
#ifndef TAMBRO_NUMBERS_SHORTEST_TEXT_H_
#define TAMBRO_NUMBERS_SHORTEST_TEXT_H_

#include <cstddef>
#include <cstdint>

namespace tambro {

// A decimal number as the digits of its text: (-1 if negative) * digits *
// 10^-decimals.
struct DecimalDigits {
  std::uint64_t digits = 0;
  int decimals = 0;
  bool negative = false;
};

// Below this, digits have at most 15 significant digits: they and no other
// such digits read as their double, so they, less their trailing zeros,
// are the shortest digits of that double.
inline constexpr std::uint64_t kShortestExactLimit = 1000000000000000;  // 1e15

// The longest text writeShortest writes. The form taken is never longer
// than the scientific one: a sign, 15 digits, the point, 'e', the
// exponent's sign and up to three digits.
inline constexpr std::size_t kMaxShortestLength = 22;

// Writes what std::to_chars(out, end, value) writes for the double nearest
// to `number` (the shortest text that reads back to it, in fixed or
// scientific form, whichever is shorter, fixed on a tie), for digits below
// kShortestExactLimit and decimals from 0 to 30. The result is the end of
// the text.
char* writeShortest(char* out, const DecimalDigits& number);

}  // namespace tambro

#endif  // TAMBRO_NUMBERS_SHORTEST_TEXT_H_
