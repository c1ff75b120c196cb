#include "numbers/double_text.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string_view>

namespace tambro {
namespace {

// writeDoubleText must give exactly the bytes std::to_chars gives.
void expectAsToChars(double value) {
  char written[kDoubleTextRoom];
  char expected[64];
  ASSERT_EQ(std::string_view(written, writeDoubleText(written, value)),
            std::string_view(
                expected,
                std::to_chars(expected, expected + sizeof expected, value).ptr))
      << std::hexfloat << value;
}

TEST(DoubleTextTest, WritesWhatToCharsWritesAtTheEdges) {
  for (const double value :
       {0.0, -0.0, 1.0, -1.0, 0.1, 0.3, 2446.8, 1e15, 1e16, 123000.0,
        9007199254740991.0, 9007199254740992.0, 0.0078125, 0.0078124, 5e-324,
        1e300, std::numeric_limits<double>::max(),
        std::numeric_limits<double>::infinity()})
    expectAsToChars(value);
  // Powers of two, whose lower neighbour is nearer than the upper, and the
  // doubles on either side of them.
  for (int exponent = -1074; exponent <= 1023; ++exponent) {
    const double power = std::ldexp(1.0, exponent);
    expectAsToChars(power);
    expectAsToChars(std::nextafter(power, 0.0));
    expectAsToChars(-std::nextafter(power, 1e308));
  }
  // Whole numbers and their thousands, where halfway ties can fall.
  for (int whole = 0; whole <= 200000; ++whole) {
    expectAsToChars(whole);
    expectAsToChars(whole * 1000.0);
    expectAsToChars(9007199254740991.0 - whole);
  }
}

TEST(DoubleTextTest, WritesWhatToCharsWritesForRandomDoubles) {
  std::mt19937_64 random(23);
  for (int i = 0; i < 500000; ++i) {
    // Any bits at all, then bits with an exponent of the fast range
    // (2^-8 to 2^54), then short decimals and computed factors.
    std::uint64_t bits = random();
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    expectAsToChars(value);
    bits = (bits & ~(std::uint64_t{0x7FF} << 52)) |
           (std::uint64_t{1015 + random() % 64} << 52);
    std::memcpy(&value, &bits, sizeof value);
    expectAsToChars(value);
    const double decimal = static_cast<double>(random() % 100000000) /
                           std::pow(10.0, static_cast<double>(random() % 12));
    expectAsToChars(decimal);
    expectAsToChars(std::sqrt(decimal) * 2446.8);
  }
}

}  // namespace
}  // namespace tambro
