#include "numbers/double_text.h"

#include <charconv>
#include <cstdint>
#include <cstring>

#include "numbers/shortest_text.h"

namespace tambro {
namespace {

__extension__ using Wide = unsigned __int128;

constexpr std::uint64_t kPowersOfTen[] = {1,
                                          10,
                                          100,
                                          1000,
                                          10000,
                                          100000,
                                          1000000,
                                          10000000,
                                          100000000,
                                          1000000000,
                                          10000000000,
                                          100000000000,
                                          1000000000000,
                                          10000000000000,
                                          100000000000000,
                                          1000000000000000,
                                          10000000000000000,
                                          100000000000000000,
                                          1000000000000000000,
                                          10000000000000000000u};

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

GridRange gridRange(const Interval& interval, std::uint64_t scale) {
  const Wide mask = (Wide{1} << interval.shift) - 1;
  const Wide low = Wide{interval.low} * scale;
  const Wide high = Wide{interval.high} * scale;
  auto lowPoint = static_cast<std::uint64_t>(low >> interval.shift);
  if ((low & mask) != 0 || !interval.boundsIn) ++lowPoint;
  auto highPoint = static_cast<std::uint64_t>(high >> interval.shift);
  if ((high & mask) == 0 && !interval.boundsIn) --highPoint;
  return {lowPoint, highPoint};
}

}  // namespace

char* writeDoubleText(char* out, double value) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  const int biased = static_cast<int>((bits >> 52) & 0x7FF);
  if (biased < kLowestExponent || biased >= kExponentEnd)
    return std::to_chars(out, out + kMaxDoubleTextLength, value).ptr;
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
    const Wide scaled = Wide{interval.value} * scale;
    const Wide remainder = scaled & ((Wide{1} << interval.shift) - 1);
    const Wide halfUnit = Wide{1} << (interval.shift - 1);
    // The digits cut off, below the last kept: 0 none, 1 fewer than half,
    // 2 exactly half, 3 more than half.
    int cut = remainder == 0          ? 0
              : remainder < halfUnit  ? 1
              : remainder == halfUnit ? 2
                                      : 3;
    digits = static_cast<std::uint64_t>(scaled >> interval.shift);
    for (int place = 0; place < places; ++place) {
      const auto digit = static_cast<int>(digits % 10);
      digits /= 10;
      cut = digit == 0   ? (cut == 0 ? 0 : 1)
            : digit < 5  ? 1
            : digit == 5 ? (cut == 0 ? 2 : 3)
                         : 3;
    }
    if (cut == 2)
      return std::to_chars(out, out + kMaxDoubleTextLength, value).ptr;
    if (cut == 3) ++digits;
    if (digits < range.low) digits = range.low;
    if (digits > range.high) digits = range.high;
  }
  return writeShortest(out, {digits, decimals - places, value < 0});
}

}  // namespace tambro
