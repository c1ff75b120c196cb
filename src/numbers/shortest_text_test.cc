/*
 * Compares writeShortest and writeShortestOfFixed, byte for byte, with std::to_chars. The
 * reference is made by reading the same decimal with std::from_chars and letting std::to_chars
 * write that double. Each test runs a fixed list first, then random inputs from a fixed seed.
 */
#include "numbers/shortest_text.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace tambro {
namespace {

// The buffer is exactly the promised maximum, and no terminator is written: the returned end sets
// the length.
std::string shortest(const DecimalDigits& number) {
  char text[kMaxShortestLength];
  return std::string(text, writeShortest(text, number));
}

// The standard library's text of the double the digits read as.
std::string reference(const DecimalDigits& number) {
  std::string text = number.negative ? "-" : "";
  text +=
      std::to_string(number.digits) + "e-" + std::to_string(number.decimals);
  double value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  char out[64];
  return std::string(out, std::to_chars(out, out + sizeof out, value).ptr);
}

TEST(ShortestTextTest, WritesWhatToCharsWritesForTheDouble) {
  // Several cases sit where the form changes: 10000 ties with "1e+04" at five characters and stays
  // fixed, while 100000 is longer than "1e+05" and turns scientific. Likewise 0.001 ties with
  // "1e-03", but 0.0005 becomes "5e-04". {1500, 3} loses two zeros and gives "1.5".
  const std::vector<DecimalDigits> cases = {
      {0, 0, false},
      {0, 3, true},
      {1, 0, false},
      {1500, 3, false},
      {650, 3, false},
      {1234, 0, false},
      {100000, 0, false},
      {10000, 0, false},
      {1000000, 0, false},
      {5, 4, false},
      {1, 3, false},
      {1, 5, true},
      {123456789012345, 0, false},
      {999999999999999, 15, false},
      {999999999999999, 30, true},
      {120, 0, false},
      {12345, 30, false},
      {1, 30, false},
      {100, 2, false},
  };
  for (const DecimalDigits& c : cases)
    EXPECT_EQ(shortest(c), reference(c))
        << c.digits << " 10^-" << c.decimals << (c.negative ? " negative" : "");

  std::mt19937_64 random(15);
  for (int i = 0; i < 20000; ++i) {
    const int length = static_cast<int>(random() % 16);
    std::uint64_t digits = random() % kShortestExactLimit;
    // Takes cut - length digits off the right, none if cut is not the larger: length 4 and cut 10
    // leave at most 9 digits of 15. Short numbers would otherwise hardly come up.
    for (int cut = static_cast<int>(random() % 16); cut > length; --cut)
      digits /= 10;
    const DecimalDigits number{digits, static_cast<int>(random() % 31),
                               random() % 4 == 0};
    ASSERT_EQ(shortest(number), reference(number))
        << digits << " 10^-" << number.decimals;
  }
}

// The text "%.Nf" writes, with N from 0 to 3, gives what std::to_chars
// writes for the double it reads as: texts of readings, of whole numbers
// with many trailing zeros, of zeros and of negative zero, up to 15 digits.
TEST(ShortestTextTest, WritesFromFixedTextWhatToCharsWritesForTheDouble) {
  const auto check = [](double value, int precision) {
    char text[64];
    const int length =
        std::snprintf(text, sizeof text, "%.*f", precision, value);
    const std::string_view fixed(text, static_cast<std::size_t>(length));
    // The reference starts from the double the text reads as, not from `value`, which printing may
    // have rounded: 0.0004 at 3 decimals prints "0.000", so "0" is expected.
    double read = 0;
    std::from_chars(fixed.data(), fixed.data() + fixed.size(), read);
    char expected[64];
    char written[64];
    EXPECT_EQ(
        std::string_view(written, writeShortestOfFixed(written, fixed)),
        std::string_view(
            expected,
            std::to_chars(expected, expected + sizeof expected, read).ptr))
        << fixed;
  };
  for (const double value : {0.0,
                             -0.0,
                             1.0,
                             10.0,
                             10000.0,
                             -10000.0,
                             100000.0,
                             -100000.0,
                             120000.0,
                             1000000.0,
                             1200000.0,
                             9000000.0,
                             90000000000000.0,
                             0.001,
                             0.05,
                             0.5,
                             -0.5,
                             1.5,
                             12.25,
                             0.0004,
                             123456789012.0})
    for (int precision = 0; precision <= 3; ++precision)
      check(value, precision);

  std::mt19937_64 random(36);
  for (int i = 0; i < 40000; ++i) {
    // The whole digits are at most 15 - precision, so that with the decimals they keep to the 15
    // digits writeShortestOfFixed takes.
    const int precision = static_cast<int>(random() % 4);
    const int wholeDigits =
        static_cast<int>(random() % static_cast<unsigned>(16 - precision));
    // A number below 10^15 scaled to below 10^wholeDigits: with wholeDigits 3, 123456789012345
    // becomes 123.456789012345.
    double value = static_cast<double>(random() % 1000000000000000) /
                   std::pow(10.0, 15 - wholeDigits);
    // Clears the lower half of the whole digits: with wholeDigits 12, 123456789012.345 becomes
    // 123456000000, whose six zeros call for "1.23456e+11".
    if (random() % 3 == 0)  // a few digits and then zeros
      value = std::floor(value / std::pow(10.0, wholeDigits / 2)) *
              std::pow(10.0, wholeDigits / 2);
    // A small negative value can print as "-0.00", which must keep its sign as "-0".
    check(random() % 4 == 0 ? -value : value, precision);
  }
}

}  // namespace
}  // namespace tambro
