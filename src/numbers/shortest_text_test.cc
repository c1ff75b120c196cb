#include "numbers/shortest_text.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace tambro {
namespace {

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
    for (int cut = static_cast<int>(random() % 16); cut > length; --cut)
      digits /= 10;
    const DecimalDigits number{digits, static_cast<int>(random() % 31),
                               random() % 4 == 0};
    ASSERT_EQ(shortest(number), reference(number))
        << digits << " 10^-" << number.decimals;
  }
}

}  // namespace
}  // namespace tambro
