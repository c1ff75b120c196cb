// The shortest text of a number read from decimal digits, written from the
// digits themselves: the bytes std::to_chars gives for the double that the
// digits read as, without converting that double back to decimal.
#ifndef TAMBRO_NUMBERS_SHORTEST_TEXT_H_
#define TAMBRO_NUMBERS_SHORTEST_TEXT_H_

#include <cstddef>
#include <cstdint>
#include <string_view>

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

// writeShortest for the number of `text`, written as "%.Nf" writes it
// with N at most 3: an optional '-', the whole digits (no leading zero but
// a lone 0), then for N > 0 the point and N decimals; at most 15 digits in
// all. The shortest text is then mostly that text less its trailing
// decimal zeros, copied; only a whole number that ends in many zeros
// ("100000", "1e+05") is written from its digits.
char* writeShortestOfFixed(char* out, std::string_view text);

}  // namespace tambro

#endif  // TAMBRO_NUMBERS_SHORTEST_TEXT_H_
