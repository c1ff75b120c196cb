/*
 * Holds appendFixed and appendUnsigned to exact bytes, first against texts written out by hand,
 * then against the C library. The comparison tests pass doubles to a PrintfComparison, which
 * formats each one both ways, counts it and remembers disagreements; a test asks for the verdict
 * once, after its last value, so one run shows several failures together. The value sources
 * complement each other: random bit patterns, ranges of readings, exact ties and the ends of the
 * double range. The generators have constant seeds.
 */
#include "numbers/fixed_point_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace tambro {
namespace {

// appendFixed adds to what the string already holds, so an empty one ends up with exactly the
// field, padding included.
std::string fixed(double value, int width, int precision) {
  std::string text;
  appendFixed(&text, value, width, precision);
  return text;
}

// The expected texts stand here literally, so this test does not depend on how the C library at
// hand rounds or spells nan.
TEST(FixedPointTextTest, WritesTheCasesThatPrintfGetsSubtle) {
  struct Case {
    double value;
    int width;
    int precision;
    const char* text;
  };
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // 18446744073709551615 is not a double: the literal becomes 2^64, so its text ends in 616. The
  // sign outlives the digits: -0.0004 at three decimals is "-0.000". 999.9995 carries through all
  // its digits and gains one, taking 8 of the 12 places.
  const Case cases[] = {
      {0.125, 0, 2, "0.12"},  // an exact tie goes to the even digit
      {0.375, 0, 2, "0.38"},
      {2.5, 0, 0, "2"},
      {3.5, 0, 0, "4"},
      {0.5, 6, 0, "     0"},
      {1.5, 6, 0, "     2"},
      {0.0625, 5, 3, "0.062"},
      {0.1, 0, 9, "0.100000000"},  // the double just above 0.1
      {2.675, 0, 2, "2.67"},       // the double just below 2.675
      {999.9995, 12, 3, "    1000.000"},
      {0.9999996, 12, 6, "    1.000000"},
      {-0.0, 12, 6, "   -0.000000"},
      {-0.0004, 5, 3, "-0.000"},
      {-0.4, 3, 0, " -0"},
      {4, 12, 6, "    4.000000"},
      {1234567.4, 6, 0, "1234567"},  // too wide: the field widens
      {18446744073709551615.0, 0, 0, "18446744073709551616"},
      {1e20, 6, 0, "100000000000000000000"},
      {DBL_TRUE_MIN, 12, 6, "    0.000000"},
      {-DBL_TRUE_MIN, 0, 0, "-0"},
      {inf, 12, 6, "         inf"},
      {-inf, 5, 3, " -inf"},
      {nan, 6, 0, "   nan"},
      {-nan, 0, 3, "-nan"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(fixed(c.value, c.width, c.precision), c.text)
        << c.value << " at %" << c.width << "." << c.precision << "f";
  }
}

TEST(FixedPointTextTest, WritesTheLargestDoubleInFull) {
  const std::string text = fixed(-DBL_MAX, 12, 6);
  // The sign, 309 digits, the point and 6 decimals make 317, far past the width of 12. This has to
  // stop the test on failure: with fewer than seven characters, size() - 7 below would wrap and
  // substr would throw.
  ASSERT_EQ(text.size(), 317u);
  EXPECT_EQ(text.substr(0, 12), "-17976931348");
  EXPECT_EQ(text.substr(text.size() - 7), ".000000");
}

TEST(FixedPointTextTest, AppendsUnsignedDecimals) {
  std::string text;
  // The last value fills all kMaxUnsignedLength places. The bars show where each number ends, and
  // that a call keeps the text already there.
  for (unsigned value : {0u, 7u, 1991u, 4294967295u}) {
    appendUnsigned(&text, value);
    text += '|';
  }
  EXPECT_EQ(text, "0|7|1991|4294967295|");
}

// Compares with the C library's own "%*.*f" and keeps the first few
// disagreements for the failure message.
class PrintfComparison {
 public:
  void check(double value, int width, int precision) {
    // Room for kMaxFixedLength, 320 characters, and the terminator; the widths used here stop at
    // 40, so snprintf cuts nothing.
    char expected[400];
    const int length = std::snprintf(expected, sizeof expected, "%*.*f", width,
                                     precision, value);
    text_.clear();
    appendFixed(&text_, value, width, precision);
    ++compared_;
    // The lengths are compared first, so the byte comparison stays within what snprintf wrote. A
    // negative length, its error result, turns into a huge size and counts as a mismatch.
    if (text_.size() == static_cast<std::size_t>(length) &&
        text_.compare(0, text_.size(), expected, text_.size()) == 0)
      return;
    // A systematic error could otherwise store a message for millions of checks; compared_ goes on
    // counting past the tenth.
    if (mismatches_.size() < 10) {
      char bits[40];
      // "%a" gives the double exactly, in hexadecimal (0.125 is 0x1p-3), so a failing value can be
      // reproduced to the bit.
      std::snprintf(bits, sizeof bits, "%a", value);
      mismatches_.push_back(std::string(bits) + " at %" +
                            std::to_string(width) + "." +
                            std::to_string(precision) + "f: printf \"" +
                            expected + "\", ours \"" + text_ + "\"");
    }
  }

  // Every field width and precision the reports and records use.
  void checkAllFormats(double value) {
    static constexpr int kFormats[][2] = {{2, 0}, {3, 0}, {5, 0},
                                          {6, 0}, {5, 3}, {12, 6}};
    for (const auto& format : kFormats) check(value, format[0], format[1]);
  }

  std::string report() const {
    std::string text = std::to_string(compared_) + " compared";
    for (const std::string& m : mismatches_) text += "\n  " + m;
    return text;
  }
  bool agreed() const { return mismatches_.empty(); }

 private:
  std::string text_;
  std::vector<std::string> mismatches_;
  long compared_ = 0;
};

TEST(FixedPointTextTest, AgreesWithPrintfOnRandomBitPatterns) {
  std::mt19937_64 random(20261224);
  std::uniform_int_distribution<int> precision(0, kMaxFixedPrecision);
  std::uniform_int_distribution<int> width(0, 40);
  PrintfComparison comparison;
  for (int n = 0; n < 400000; ++n) {
    // Any 64 bits form a double, so the exponents come up evenly, with subnormals, infinities and
    // NaNs among them. Drawing evenly by value instead would yield almost nothing but huge
    // numbers.
    const double value = std::bit_cast<double>(random());
    comparison.check(value, width(random), precision(random));
    comparison.check(value, 12, 6);
  }
  EXPECT_TRUE(comparison.agreed()) << comparison.report();
}

TEST(FixedPointTextTest, AgreesWithPrintfOverTheRangesOfReadings) {
  std::mt19937_64 random(1991);
  // Tube and orifice sizes, gravities and factors; temperatures;
  // pressures and differentials; flow rates.
  const double ranges[][2] = {
      {0, 20}, {-100, 400}, {0, 10000}, {0, 1e7}, {-1e7, 1e7}};
  PrintfComparison comparison;
  for (const auto& range : ranges) {
    std::uniform_real_distribution<double> value(range[0], range[1]);
    for (int n = 0; n < 100000; ++n) comparison.checkAllFormats(value(random));
  }
  EXPECT_TRUE(comparison.agreed()) << comparison.report();
}

// The exact ties at p decimals are the odd multiples of 2^-(p+1); each is
// checked with its neighbours one ulp away on either side.
TEST(FixedPointTextTest, AgreesWithPrintfOnExactHalvesAndTheirNeighbours) {
  std::mt19937_64 random(3);
  PrintfComparison comparison;
  for (int precision = 0; precision <= kMaxFixedPrecision; ++precision) {
    // Small odd numerators and numerators with all 53 bits in use.
    std::uniform_int_distribution<std::int64_t> small(0, 1 << 20);
    std::uniform_int_distribution<std::int64_t> full(
        0, (std::int64_t{1} << 52) - 1);
    for (int n = 0; n < 40000; ++n) {
      // Odd and at most 2^53 - 1, so the conversion to double is exact and ldexp changes only the
      // exponent. Numerator 1 at precision 2 gives 1/8 = 0.125, midway between 0.12 and 0.13.
      const std::int64_t numerator =
          2 * (n % 2 == 0 ? small(random) : full(random)) + 1;
      const double tie =
          std::ldexp(static_cast<double>(numerator), -(precision + 1));
      for (double value : {tie, -tie}) {
        // The tie goes to the even digit, its neighbours each to their own side: 0.125 gives
        // "0.12", the next double above it "0.13". A remainder dropped in rounding would show
        // here.
        for (double v : {std::nextafter(value, -INFINITY), value,
                         std::nextafter(value, INFINITY)}) {
          comparison.check(v, 0, precision);
          comparison.check(v, 12, precision);
        }
      }
    }
  }
  EXPECT_TRUE(comparison.agreed()) << comparison.report();
}

// Every power of two and many powers of ten, with their neighbours: the
// subnormals, the edges of 2^64, DBL_MAX, zeros and the specials.
TEST(FixedPointTextTest, AgreesWithPrintfAtTheExtremes) {
  std::vector<double> values = {0.0,           -0.0,         DBL_MAX,
                                -DBL_MAX,      DBL_MIN,      DBL_TRUE_MIN,
                                -DBL_TRUE_MIN, HUGE_VAL,     -HUGE_VAL,
                                std::nan(""),  -std::nan("")};
  // From DBL_TRUE_MIN, 2^-1074, to the largest finite power of two.
  for (int exponent = -1074; exponent <= 1023; ++exponent)
    values.push_back(std::ldexp(1.0, exponent));
  for (int exponent = -40; exponent <= 308; ++exponent)
    values.push_back(std::pow(10.0, exponent));
  for (std::uint64_t bits = 1; bits < 2000; ++bits)
    values.push_back(std::bit_cast<double>(bits));  // the smallest subnormals
  PrintfComparison comparison;
  for (double base : values) {
    for (double value : {base, -base}) {
      // The steps cross the borders as well: DBL_MAX goes up to infinity, infinity down to
      // DBL_MAX, and zero to the smallest subnormal of either sign.
      for (double v : {std::nextafter(value, -INFINITY), value,
                       std::nextafter(value, INFINITY)}) {
        for (int precision = 0; precision <= kMaxFixedPrecision; ++precision)
          comparison.check(v, 12, precision);
      }
    }
  }
  EXPECT_TRUE(comparison.agreed()) << comparison.report();
}

}  // namespace
}  // namespace tambro
