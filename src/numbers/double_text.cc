#include "numbers/double_text.h"

#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>

#include "numbers/decimal_digits.h"
#include "numbers/shortest_text.h"

namespace tambro {
namespace {

__extension__ using Wide = unsigned __int128;

// The doubles taken here: 2^-7 <= |value| < 2^53, by their biased binary
// exponent. Their decimal grid below fits in 128 bits.
constexpr int kLowestExponent = 1023 - 7;
constexpr int kExponentEnd = 1023 + 53;

// A double is m * 2^e. The doubles nearest to it bound the texts that read
// back as it: halfway to each, in units of 2^(e-2) the value is 4m, the
// bounds 4m - 2 (4m - 1 where m is a power of two, whose lower neighbour is
// closer) and 4m + 2. Round-half-even reading takes a bound itself only
// when m is even.
struct Interval {
  std::uint64_t low;
  std::uint64_t value;
  std::uint64_t high;
  int shift;  // units are 2^-shift
  bool boundsIn;
};

// The grid points n * 10^-decimals inside the interval, from `low` to
// `high`: the texts of that many decimals that read back as the double.
struct GridRange {
  std::uint64_t low;
  std::uint64_t high;
};

// A product of 128 bits split at the units of 2^-shift, which is from 2
// to 61: the whole part fits in 64 bits, the fraction in the low word.
struct Scaled {
  std::uint64_t whole;
  std::uint64_t fraction;  // of `shift` bits
};

Scaled scaled(std::uint64_t value, std::uint64_t scale, int shift) {
  const Wide product = Wide{value} * scale;
  const auto high = static_cast<std::uint64_t>(product >> 64);
  const auto low = static_cast<std::uint64_t>(product);
  const auto unsignedShift = static_cast<unsigned>(shift);
  return {(high << (64 - unsignedShift)) | (low >> unsignedShift),
          low & ((std::uint64_t{1} << unsignedShift) - 1)};
}

GridRange gridRange(const Interval& interval, std::uint64_t scale) {
  const Scaled low = scaled(interval.low, scale, interval.shift);
  const Scaled high = scaled(interval.high, scale, interval.shift);
  std::uint64_t lowPoint = low.whole;
  if (low.fraction != 0 || !interval.boundsIn) ++lowPoint;
  std::uint64_t highPoint = high.whole;
  if (high.fraction == 0 && !interval.boundsIn) --highPoint;
  return {lowPoint, highPoint};
}

void writePair(char* at, std::uint32_t pair) {
  std::memcpy(at, &kDigitPairs[2 * std::size_t{pair}], 2);
}

// Eight digits of `value` (below 10^8) ending just before `end`; x * 5243
// >> 19 is x / 100 for x below 10,000.
[[gnu::always_inline]] inline void writeEight(char* end, std::uint32_t value) {
  const std::uint32_t high = value / 10000;
  const std::uint32_t low = value % 10000;
  const std::uint32_t highPairs = (high * 5243) >> 19;
  const std::uint32_t lowPairs = (low * 5243) >> 19;
  writePair(end - 8, highPairs);
  writePair(end - 6, high - 100 * highPairs);
  writePair(end - 4, lowPairs);
  writePair(end - 2, low - 100 * lowPairs);
}

// The `count` digits of `value` ending just before `end`.
[[gnu::always_inline]] inline void writeDigits(char* end, std::uint64_t value,
                                               int count) {
  for (; count > 8; count -= 8, end -= 8) {
    writeEight(end, static_cast<std::uint32_t>(value % 100000000));
    value /= 100000000;
  }
  auto rest = static_cast<std::uint32_t>(value);
  if (count > 4) {
    const std::uint32_t four = rest % 10000;
    rest /= 10000;
    const std::uint32_t pairs = (four * 5243) >> 19;
    writePair(end - 4, pairs);
    writePair(end - 2, four - 100 * pairs);
    end -= 4;
    count -= 4;
  }
  if (count > 2) {
    writePair(end - 2, rest % 100);
    rest /= 100;
    end -= 2;
    count -= 2;
  }
  if (count == 2)
    writePair(end - 2, rest);
  else
    end[-1] = static_cast<char>('0' + rest);
}

// Zeros written a word at a time, more than any text needs.
constexpr std::array<char, 8> kZeros = {'0', '0', '0', '0', '0', '0', '0', '0'};

// Moves the `count` bytes after `at` back one place, for a count from the
// word's size to twice it: two words that overlap, both read before either
// is written.
template <typename Word>
void shiftBack(char* at, int count) {
  const auto size = static_cast<int>(sizeof(Word));
  Word first = 0;
  Word last = 0;
  std::memcpy(&first, at + 1, sizeof first);
  std::memcpy(&last, at + 1 + count - size, sizeof last);
  std::memcpy(at, &first, sizeof first);
  std::memcpy(at + count - size, &last, sizeof last);
}

// Writes digits * 10^-decimals in the fixed form where it is the shorter
// one, none of the digits' trailing zeros, and returns the end; nullptr
// where the scientific form is shorter.
char* writeFixed(char* out, std::uint64_t digits, int decimals) {
  const int count = digitCount(digits);
  const int whole = count - decimals;  // digits before the point
  if (decimals <= 0) {
    // "123000" against "1.23e+05": up to four zeros after one digit, five
    // after more.
    if (-decimals > (count > 1 ? 5 : 4)) return nullptr;
    writeDigits(out + count, digits, count);
    std::memcpy(out + count, kZeros.data(), kZeros.size());
    return out + whole;
  }
  if (whole > 0) {
    // The digits one place to the right, then the whole part back one
    // place, in two copies that read before they write.
    writeDigits(out + count + 1, digits, count);
    if (whole >= 8) {
      shiftBack<std::uint64_t>(out, whole);
    } else if (whole >= 4) {
      shiftBack<std::uint32_t>(out, whole);
    } else {
      out[0] = out[1];
      out[whole / 2] = out[whole / 2 + 1];
      out[whole - 1] = out[whole];
    }
    out[whole] = '.';
    return out + count + 1;
  }
  // "0.0012" against "1.2e-03": the fixed form is not longer down to two
  // zeros after the point, three after more than one digit.
  if (-whole > (count > 1 ? 3 : 2)) return nullptr;
  std::memcpy(out, kZeros.data(), kZeros.size());
  out[1] = '.';
  writeDigits(out + 2 - whole + count, digits, count);
  return out + 2 - whole + count;
}

// The doubles outside the range and the exact ties, out of line: they are
// rare, and the common path keeps its registers.
[[gnu::noinline, gnu::cold]] char* writeByStandardLibrary(char* out,
                                                          double value) {
  return std::to_chars(out, out + kMaxDoubleTextLength, value).ptr;
}

}  // namespace

std::string doubleText(double value) {
  char text[kDoubleTextRoom];
  return std::string(text, writeDoubleText(text, value));
}

char* writeDoubleText(char* out, double value) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  const int biased = static_cast<int>((bits >> 52) & 0x7FF);
  if (biased < kLowestExponent || biased >= kExponentEnd)
    return writeByStandardLibrary(out, value);
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
  const std::uint64_t m = fraction | (std::uint64_t{1} << 52);
  const int exponent = biased - 1075;
  const Interval interval{4 * m - (fraction == 0 ? 1 : 2), 4 * m, 4 * m + 2,
                          2 - exponent, m % 2 == 0};

  // A grid of 17 or 18 significant digits, fine enough to hold the
  // shortest text: 17 digits always read back. floor(log10 2^k) is
  // (k * 78913) >> 18 for the k taken here.
  const int log2 = exponent + 52;
  const int decimals = 16 - ((log2 * 78913) >> 18);
  const std::uint64_t scale = kPowersOfTen[decimals];
  GridRange range = gridRange(interval, scale);

  // The fewest digits: the coarsest grid of 10^places that still has a
  // point inside.
  int places = 0;
  for (;;) {
    const std::uint64_t low = (range.low + 9) / 10;
    const std::uint64_t high = range.high / 10;
    if (low > high) break;
    range = {low, high};
    ++places;
  }

  // Of several, the one nearest to the value. An exact tie is left to the
  // standard library's rule.
  std::uint64_t digits = range.low;
  if (range.high > range.low) {
    const Scaled exact = scaled(interval.value, scale, interval.shift);
    const std::uint64_t half = std::uint64_t{1} << (interval.shift - 1);
    // The digits cut off, below the last kept: 0 none, 1 fewer than half,
    // 2 exactly half, 3 more than half.
    int cut = exact.fraction == 0      ? 0
              : exact.fraction < half  ? 1
              : exact.fraction == half ? 2
                                       : 3;
    digits = exact.whole;
    for (int place = 0; place < places; ++place) {
      const auto digit = static_cast<int>(digits % 10);
      digits /= 10;
      cut = digit == 0   ? (cut == 0 ? 0 : 1)
            : digit < 5  ? 1
            : digit == 5 ? (cut == 0 ? 2 : 3)
                         : 3;
    }
    if (cut == 2) return writeByStandardLibrary(out, value);
    if (cut == 3) ++digits;
    if (digits < range.low) digits = range.low;
    if (digits > range.high) digits = range.high;
  }
  char* const start = out;
  if (value < 0) *out++ = '-';
  if (char* const end = writeFixed(out, digits, decimals - places)) return end;
  return writeShortest(start, {digits, decimals - places, value < 0});
}

}  // namespace tambro
