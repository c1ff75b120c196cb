#include "numbers/fixed_point_text.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>

#include "numbers/decimal_digits.h"

namespace tambro {
namespace {

// 128 bits hold a 53-bit mantissa times 10^9 with room to spare.
__extension__ typedef unsigned __int128 Wide;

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

// A value below 2^64 rounded exactly to `precision` decimals, as the
// whole part and the decimals read as one integer: the fraction bits times
// 10^precision, divided by 2^shift, round half to even.
struct Rounded {
  std::uint64_t whole = 0;
  std::uint64_t decimals = 0;
};

// The fraction bits times 10^precision, divided by 2^shift and rounded
// half to even, in an unsigned type wide enough for the product.
template <typename Unsigned>
void roundFraction(Unsigned fractionBits, int shift, int precision,
                   Rounded* r) {
  const Unsigned scaled = fractionBits * kPowersOfTen[precision];
  const Unsigned quotient = scaled >> shift;
  const Unsigned remainder = scaled - (quotient << shift);
  const Unsigned half = Unsigned{1} << (shift - 1);
  r->decimals = static_cast<std::uint64_t>(quotient);
  const bool lastDigitOdd = precision > 0 ? (r->decimals & 1) : (r->whole & 1);
  if (remainder > half || (remainder == half && lastDigitOdd)) {
    if (++r->decimals == kPowersOfTen[precision]) {
      r->decimals = 0;
      ++r->whole;
    }
  }
}

// Bits enough for 10^precision: the product of the fraction bits and that
// power fits 64 bits when shift + kPowerBits[precision] <= 64.
constexpr int kPowerBits[kMaxFixedPrecision + 1] = {1,  4,  7,  10, 14,
                                                    17, 20, 24, 27, 30};

Rounded roundSmall(const Binary& b, int precision) {
  Rounded r;
  if (b.exponent >= 0) {
    r.whole = b.mantissa << b.exponent;
    return r;
  }
  const int shift = -b.exponent;
  if (shift + kPowerBits[precision] <= 64) {  // the common case
    r.whole = b.mantissa >> shift;
    roundFraction<std::uint64_t>(b.mantissa & ((std::uint64_t{1} << shift) - 1),
                                 shift, precision, &r);
    return r;
  }
  Wide fractionBits = b.mantissa;
  if (shift < 64) {
    r.whole = b.mantissa >> shift;
    fractionBits = b.mantissa & ((std::uint64_t{1} << shift) - 1);
  }
  // Below 2^-128 the scaled fraction is under 2^83, far below one half of
  // 2^shift: it rounds to nothing.
  if (shift < 128) roundFraction<Wide>(fractionBits, shift, precision, &r);
  return r;
}

// "00" to "99": digits are written two at a time.
constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536"
    "37383940414243444546474849505152535455565758596061626364656667686970717273"
    "7475767778798081828384858687888990919293949596979899";

// The `count` lowest decimal digits of `value`, zeros in front, ending just
// before `end`.
void writeDigitsBefore(char* end, std::uint64_t value, int count) {
  for (; count >= 2; count -= 2) {
    end -= 2;
    std::memcpy(end, kDigitPairs + 2 * (value % 100), 2);
    value /= 100;
  }
  if (count == 1) end[-1] = static_cast<char>('0' + value % 10);
}

// The whole part's digits, ending just before `end`; the start of them.
char* writeWholeBefore(char* end, std::uint64_t value) {
  for (; value >= 100; value /= 100) {
    end -= 2;
    std::memcpy(end, kDigitPairs + 2 * (value % 100), 2);
  }
  if (value >= 10) {
    end -= 2;
    std::memcpy(end, kDigitPairs + 2 * value, 2);
  } else {
    *--end = static_cast<char>('0' + value);
  }
  return end;
}

char* padTo(char* out, std::size_t length, int width) {
  if (width <= 0 || static_cast<std::size_t>(width) <= length) return out;
  const std::size_t padding = static_cast<std::size_t>(width) - length;
  std::memset(out, ' ', padding);
  return out + padding;
}

// A value below 2^64 has at most 31 characters (a sign, 20 digits, the
// point and 9 decimals). With the padding of a field up to this wide, its
// text is formed right to left in the middle of a run of spaces and moved
// out in one fixed-size copy.
constexpr int kScratchField = 32;
constexpr char kScratchSpaces[2 * kScratchField + 1] =
    "                                "
    "                                ";

// Infinities, nans, values of 2^64 and above, and fields too wide for the
// scratch run of spaces.
char* writeOther(char* out, const Binary& b, double value, int width,
                 int precision) {
  char text[kMaxFixedLength];
  char* end = text;
  if (!b.finite) {
    if (b.negative) *end++ = '-';
    std::memcpy(end, b.nan ? "nan" : "inf", 3);
    end += 3;
  } else {
    // A whole number of up to 309 digits: the standard library's exact
    // conversion writes it.
    end = std::to_chars(text, text + sizeof text, value,
                        std::chars_format::fixed, precision)
              .ptr;
  }
  const auto length = static_cast<std::size_t>(end - text);
  out = padTo(out, length, width);
  std::memcpy(out, text, length);
  return out + length;
}

}  // namespace

char* writeFixed(char* out, double value, int width, int precision) {
  const Binary b = split(value);
  if (!b.finite || b.exponent > 11 || width > kScratchField)
    return writeOther(out, b, value, width, precision);
  const Rounded r = roundSmall(b, precision);
  char scratch[2 * kScratchField];
  std::memcpy(scratch, kScratchSpaces, sizeof scratch);
  char* const end = scratch + kScratchField;
  char* start = end;
  if (precision > 0) {
    writeDigitsBefore(end, r.decimals, precision);
    start -= precision;
    *--start = '.';
  }
  start = writeWholeBefore(start, r.whole);
  if (b.negative) *--start = '-';
  const int field = std::max(static_cast<int>(end - start), width);
  // The copy takes spaces past the text too; `out` has room for them, and
  // what follows the text is the caller's to overwrite.
  std::memcpy(out, end - field, kScratchField);
  return out + field;
}

void appendFixed(std::string* text, double value, int width, int precision) {
  char room[kMaxFixedLength];
  if (width > static_cast<int>(kMaxFixedLength)) {
    // A field wider than any number: the padding goes first on its own.
    text->append(static_cast<std::size_t>(width) - kMaxFixedLength, ' ');
    width = static_cast<int>(kMaxFixedLength);
  }
  text->append(room, writeFixed(room, value, width, precision));
}

char* writeUnsigned(char* out, unsigned value) {
  return std::to_chars(out, out + kMaxUnsignedLength, value).ptr;
}

void appendUnsigned(std::string* text, unsigned value) {
  char digits[kMaxUnsignedLength];
  text->append(digits, writeUnsigned(digits, value));
}

// A value that fits the width, as dates mostly do, is written digit by
// digit from the right.
char* writeZeroPadded(char* out, unsigned value, int width) {
  // 10^9 is the largest power of ten an unsigned holds; a width of 0
  // still writes the value's digits.
  unsigned limit = 1;
  for (int i = 0; i < width && i < 9; ++i) limit *= 10;
  if (width >= 1 && width <= 9 && value < limit) {
    for (int i = width - 1; i >= 0; --i) {
      out[i] = static_cast<char>('0' + value % 10);
      value /= 10;
    }
    return out + width;
  }
  char digits[kMaxUnsignedLength];
  const char* const end = writeUnsigned(digits, value);
  for (int length = static_cast<int>(end - digits); length < width; ++length)
    *out++ = '0';
  for (const char* digit = digits; digit != end; ++digit) *out++ = *digit;
  return out;
}

}  // namespace tambro
