#include "numbers/fixed_point_text.h"

#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>

namespace tambro {
namespace {

// 128 bits hold a 53-bit mantissa times 10^9 with room to spare.
__extension__ typedef unsigned __int128 Wide;

constexpr std::uint64_t kPowersOfTen[kMaxFixedPrecision + 1] = {
    1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000};

constexpr int kMantissaBits = 52;
constexpr int kExponentBias = 1075;  // value = mantissa * 2^(field - bias)

// A double split into its sign and the exact integer pair of
// value = mantissa * 2^exponent.
struct Binary {
  bool negative;
  bool finite;
  bool nan;
  std::uint64_t mantissa;
  int exponent;
};

Binary split(double value) {
  const auto bits = std::bit_cast<std::uint64_t>(value);
  const auto field = static_cast<int>((bits >> kMantissaBits) & 0x7FF);
  const std::uint64_t fraction =
      bits & ((std::uint64_t{1} << kMantissaBits) - 1);
  Binary b{};
  b.negative = (bits >> 63) != 0;
  b.finite = field != 0x7FF;
  b.nan = !b.finite && fraction != 0;
  if (field == 0) {  // zero and the subnormals
    b.mantissa = fraction;
    b.exponent = 1 - kExponentBias;
  } else {
    b.mantissa = fraction | (std::uint64_t{1} << kMantissaBits);
    b.exponent = field - kExponentBias;
  }
  return b;
}

char* writeDecimals(char* out, std::uint64_t decimals, int precision) {
  *out++ = '.';
  for (int i = precision - 1; i >= 0; --i) {
    out[i] = static_cast<char>('0' + decimals % 10);
    decimals /= 10;
  }
  return out + precision;
}

// The magnitude of a value below 2^64, exactly rounded: the fraction bits
// times 10^precision, divided by 2^shift, round half to even.
char* writeSmall(char* out, const Binary& b, int precision) {
  std::uint64_t whole = 0;
  std::uint64_t decimals = 0;
  if (b.exponent >= 0) {
    whole = b.mantissa << b.exponent;
  } else {
    const int shift = -b.exponent;
    Wide fractionBits = b.mantissa;
    if (shift < 64) {
      whole = b.mantissa >> shift;
      fractionBits = b.mantissa & ((std::uint64_t{1} << shift) - 1);
    }
    // Below 2^-128 the scaled fraction is under 2^83, far below one half
    // of 2^shift: it rounds to nothing.
    if (shift < 128) {
      const Wide scaled = fractionBits * kPowersOfTen[precision];
      const Wide quotient = scaled >> shift;
      const Wide remainder = scaled - (quotient << shift);
      const Wide half = Wide{1} << (shift - 1);
      decimals = static_cast<std::uint64_t>(quotient);
      const bool lastDigitOdd = precision > 0 ? (decimals & 1) : (whole & 1);
      if (remainder > half || (remainder == half && lastDigitOdd)) {
        if (++decimals == kPowersOfTen[precision]) {
          decimals = 0;
          ++whole;
        }
      }
    }
  }
  out = std::to_chars(out, out + 20, whole).ptr;
  if (precision > 0) out = writeDecimals(out, decimals, precision);
  return out;
}

// The unpadded text into `out`, which holds kMaxFixedLength characters.
std::size_t writeUnpadded(char* out, double value, int precision) {
  const Binary b = split(value);
  char* end = out;
  if (b.negative) *end++ = '-';
  if (!b.finite) {
    std::memcpy(end, b.nan ? "nan" : "inf", 3);
    return static_cast<std::size_t>(end + 3 - out);
  }
  // 2^64 and above is a whole number of up to 309 digits: the standard
  // library's exact conversion writes it.
  if (b.exponent > 11) {
    return static_cast<std::size_t>(
        std::to_chars(out, out + kMaxFixedLength, value,
                      std::chars_format::fixed, precision)
            .ptr -
        out);
  }
  return static_cast<std::size_t>(writeSmall(end, b, precision) - out);
}

}  // namespace

void appendFixed(std::string* text, double value, int width, int precision) {
  char digits[kMaxFixedLength];
  const std::size_t length = writeUnpadded(digits, value, precision);
  if (width > 0 && static_cast<std::size_t>(width) > length)
    text->append(static_cast<std::size_t>(width) - length, ' ');
  text->append(digits, length);
}

void appendUnsigned(std::string* text, unsigned value) {
  char digits[10];
  text->append(digits,
               std::to_chars(digits, digits + sizeof digits, value).ptr);
}

}  // namespace tambro
