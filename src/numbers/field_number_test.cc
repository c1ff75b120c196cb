/*
 * Holds readFieldNumber to exact doubles in three ways: a table of accepted and refused fields,
 * the shortest texts of random doubles, and random short decimals compared with std::from_chars.
 * Fixed seeds make each run draw the same inputs, so a failure repeats.
 */
#include "numbers/field_number.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>

namespace tambro {
namespace {

TEST(FieldNumberTest, TakesTheWholeFieldAsOneNumberOrNone) {
  struct Case {
    std::string text;
    std::optional<double> value;
  };
  // "0.001e309" has an exponent past the largest double's but a value in range, 1e306, so the
  // exponent alone must not decide. A zero mantissa gives zero whatever its exponent.
  const Case cases[] = {
      {"14.73", 14.73},
      {"  -5 ", -5},
      {"+2", 2},
      {"1.", 1},
      {".5", 0.5},
      {"-.5e1", -5},
      {"1E+3", 1000},
      {"2e-1", 0.2},
      {"007", 7},
      {"1e-400", 0},
      {"0.0000e99999999999999999999", 0},
      {"1e308", 1e308},
      {"1.7976931348623157e308", 1.7976931348623157e308},
      {"4.9406564584124654e-324", 4.9406564584124654e-324},
      {"1e309", std::nullopt},
      {"123456789e99999999999999", std::nullopt},
      {"0.001e309", 1e306},
      {"", std::nullopt},
      {"   ", std::nullopt},
      {".", std::nullopt},
      {"-", std::nullopt},
      {"+-1", std::nullopt},
      {"1,5", std::nullopt},
      {"1.5.2", std::nullopt},
      {"0x10", std::nullopt},
      {"inf", std::nullopt},
      {"nan", std::nullopt},
      {"1D2", std::nullopt},
      {"1e", std::nullopt},
      {"1e+", std::nullopt},
      {"e5", std::nullopt},
      {"\t1", std::nullopt},
      {"1 2", std::nullopt},
      {"12abc", std::nullopt},
      {std::string("1\0", 2), std::nullopt},
  };
  for (const Case& c : cases) {
    const std::optional<double> value = readFieldNumber(c.text);
    EXPECT_EQ(value, c.value) << "'" << c.text << "'";
  }
  // EXPECT_EQ takes -0 and 0 as equal, so the sign needs signbit. readShortDecimal reads "-0"; the
  // 'e' in "-1e-999" sends that one on to readAnyNumber.
  EXPECT_TRUE(std::signbit(*readFieldNumber("-0")));
  EXPECT_TRUE(std::signbit(*readFieldNumber("-1e-999")));
}

// The value is the one the shortest text of any double reads back to.
TEST(FieldNumberTest, ReadsEveryShortestTextBackToItsDouble) {
  std::mt19937_64 random(23);
  for (int i = 0; i < 20000; ++i) {
    double value;
    // Raw bits spread over the whole exponent range, subnormals included; an exponent field of all
    // ones is an infinity or nan, skipped below.
    const std::uint64_t bits = random();
    std::memcpy(&value, &bits, sizeof value);
    if (!std::isfinite(value)) continue;
    char text[32];
    const std::string_view shortest(
        text, std::to_chars(text, text + sizeof text, value).ptr);
    EXPECT_EQ(readFieldNumber(shortest), value) << shortest;
  }
}

// Readings as typed: a few digits, a point anywhere, leading zeros, a sign;
// each the correctly rounded double, as from_chars reads it.
TEST(FieldNumberTest, ReadsShortDecimalsAsCorrectlyRounded) {
  std::mt19937_64 random(8);
  for (int i = 0; i < 200000; ++i) {
    std::string text;
    // 1 to 18 digits straddle readShortDecimal's limit of 15: longer texts return none there and
    // go to readAnyNumber.
    const std::size_t count = 1 + random() % 18;
    for (std::size_t d = 0; d < count; ++d)
      text += static_cast<char>('0' + random() % (d == 0 ? 2 : 10));
    if (random() % 4 != 0) text.insert(random() % (count + 1), ".");
    if (text == ".") text = "0.";
    double expected = 0;
    std::from_chars(text.data(), text.data() + text.size(), expected);
    // The sign goes on after the reference is read: rounding to nearest is symmetric, so negating
    // is exact.
    if (random() % 3 == 0) {
      text.insert(0, "-");
      expected = -expected;
    }
    ASSERT_EQ(readFieldNumber(text), expected) << text;
  }
}

}  // namespace
}  // namespace tambro
