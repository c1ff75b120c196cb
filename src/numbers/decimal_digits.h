// The pieces the number texts share for writing an integer's decimal
// digits: the powers of ten, a digit count and the table of digit pairs.
#ifndef TAMBRO_NUMBERS_DECIMAL_DIGITS_H_
#define TAMBRO_NUMBERS_DECIMAL_DIGITS_H_

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

namespace tambro {

// 10^0 to 10^19: every power of ten an unsigned 64-bit integer holds.
inline constexpr std::uint64_t kPowersOfTen[] = {1,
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

// The decimal digits of `value`: the bit length gives the count or one
// less (1233 / 4096 is just above log10 2).
inline int digitCount(std::uint64_t value) {
  const int bits = 64 - std::countl_zero(value | 1);
  const int count = (bits * 1233) >> 12;
  return count + (value >= kPowersOfTen[count] ? 1 : 0);
}

// "00" to "99", so that digits go out two for one division.
inline constexpr auto kDigitPairs = [] {
  std::array<char, 200> pairs{};
  for (std::size_t i = 0; i < 100; ++i) {
    pairs[2 * i] = static_cast<char>('0' + i / 10);
    pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
  }
  return pairs;
}();

}  // namespace tambro

#endif  // TAMBRO_NUMBERS_DECIMAL_DIGITS_H_
