// The fixed-point numbers of the reports and the data file, written without
// printf: appendFixed gives the very bytes of printf's "%W.Pf" in the C
// locale with round-to-nearest, for every double (exact ties to even, -0,
// subnormals, up to DBL_MAX, inf and nan), and appendUnsigned those of "%u".
// The digits are exact, not a close approximation: a text that differs from
// printf's by one digit would be a different record line.
#ifndef TAMBRO_NUMBERS_FIXED_POINT_TEXT_H_
#define TAMBRO_NUMBERS_FIXED_POINT_TEXT_H_

#include <cstddef>
#include <string>

namespace tambro {

// The most decimals appendFixed writes; the reports use 0, 3 and 6.
inline constexpr int kMaxFixedPrecision = 9;

// The longest text of a double at kMaxFixedPrecision: the sign, the 309
// digits of DBL_MAX, the point and the decimals.
inline constexpr std::size_t kMaxFixedLength = 1 + 309 + 1 + kMaxFixedPrecision;

// Writes `value` rounded to `precision` decimals (0 to
// kMaxFixedPrecision), right-aligned with spaces in a field of at least
// `width` characters; a longer text widens the field and is never cut.
// `out` has room for max(width, kMaxFixedLength) characters; the result is
// the end of the text written.
char* writeFixed(char* out, double value, int width, int precision);

// writeFixed's text appended to `text`.
void appendFixed(std::string* text, double value, int width, int precision);

// The decimal digits of `value`, without leading zeros: at most
// kMaxUnsignedLength characters at `out`, and the end of them.
inline constexpr std::size_t kMaxUnsignedLength = 10;
char* writeUnsigned(char* out, unsigned value);
void appendUnsigned(std::string* text, unsigned value);

// "%0Nu", N being `width`: at most max(width, kMaxUnsignedLength)
// characters at `out`, and the end of them.
char* writeZeroPadded(char* out, unsigned value, int width);

}  // namespace tambro

#endif  // TAMBRO_NUMBERS_FIXED_POINT_TEXT_H_
