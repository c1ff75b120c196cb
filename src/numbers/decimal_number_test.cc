/*
 * Checks that decimal text becomes the nearest double, or no number, and that scanning stops at
 * the right character. The readDecimalAnswer tests go through the whole path, from skipped white
 * space to the optional result. The DecimalNumberScanner tests drive offer and finish directly,
 * because the optional cannot tell an out-of-range number from text that is no number, nor show
 * how many characters were taken. Expected doubles are compared exactly, without a tolerance,
 * since correct rounding leaves only one right answer.
 */
#include "numbers/decimal_number.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace tambro {
namespace {

struct AnswerCase {
  const char* text;
  std::optional<double> value;  // none: the answer gives no number
};

constexpr std::nullopt_t kNoNumber = std::nullopt;

// The plain TESTs below share this suite name but not the fixture: the parameterized cases are
// registered under the prefix "Answers/".
class ReadDecimalAnswerTest : public testing::TestWithParam<AnswerCase> {};

TEST_P(ReadDecimalAnswerTest, GivesTheNearestDoubleOrNoNumber) {
  const AnswerCase& c = GetParam();
  const std::optional<double> value = readDecimalAnswer(c.text);
  EXPECT_EQ(value, c.value) << '"' << c.text << '"';
  if (value && c.value) {
    // -0.0 == 0.0 holds, so the comparison above cannot see a lost sign; "-0" and "-1e-400" depend
    // on this check.
    EXPECT_EQ(std::signbit(*value), std::signbit(*c.value))
        << '"' << c.text << '"';
  }
}

// The range cases reach different branches of finish: "1e999" is refused by its leading power
// alone, while "1.8e308", with leading power 308, gets as far as from_chars and is refused there.
// "0x10" gives 0 because the scan ends at the 'x'.
INSTANTIATE_TEST_SUITE_P(
    Answers, ReadDecimalAnswerTest,
    testing::Values(AnswerCase{"1.5D2", 150}, AnswerCase{"1.5E2", 150},
                    AnswerCase{"1.5e2", 150}, AnswerCase{"1.5d2", 150},
                    AnswerCase{"12abc", 12}, AnswerCase{"  -5", -5},
                    AnswerCase{"\t\v\f\r 7", 7}, AnswerCase{"0.0", 0},
                    AnswerCase{"-0", -0.0}, AnswerCase{"", kNoNumber},
                    AnswerCase{"abc", kNoNumber}, AnswerCase{"nan", kNoNumber},
                    AnswerCase{"inf", kNoNumber}, AnswerCase{"-inf", kNoNumber},
                    AnswerCase{"infinity", kNoNumber}, AnswerCase{"0x10", 0},
                    AnswerCase{"1e999", kNoNumber},
                    AnswerCase{"-1e999", kNoNumber}, AnswerCase{".5", 0.5},
                    AnswerCase{"5.", 5}, AnswerCase{"+.5e-1", 0.05},
                    AnswerCase{"0.1", 0.1}, AnswerCase{"2,5", 2},
                    AnswerCase{"+", kNoNumber}, AnswerCase{"-", kNoNumber},
                    AnswerCase{".", kNoNumber}, AnswerCase{"-.", kNoNumber},
                    AnswerCase{"e5", kNoNumber}, AnswerCase{". 5", kNoNumber},
                    AnswerCase{"- 5", kNoNumber}, AnswerCase{"1e", 1},
                    AnswerCase{"1e+", 1}, AnswerCase{"1e-x", 1},
                    AnswerCase{"1.2.3", 1.2}, AnswerCase{"2 inch", 2},
                    AnswerCase{"007.50", 7.5}, AnswerCase{"1e-400", 0},
                    AnswerCase{"-1e-400", -0.0},
                    AnswerCase{"4.9e-324", 4.9e-324},
                    AnswerCase{"1.7976931348623157e308",
                               std::numeric_limits<double>::max()},
                    AnswerCase{"1.8e308", kNoNumber}));

TEST(ReadDecimalAnswerTest, RoundsLongMantissasCorrectly) {
  // The nearest double to 0.1 written with many more digits than fit.
  EXPECT_EQ(readDecimalAnswer("0.1000000000000000055511151231257827"), 0.1);
  // Just above the halfway point between 1 and the next double: the digit
  // that decides lies far beyond the first 800.
  const std::string halfway =
      "1.00000000000000011102230246251565404236316680908203125";
  EXPECT_EQ(readDecimalAnswer(halfway), 1.0);  // a tie goes to even
  // The text has 54 digits up to the halfway point, then 900 zeros, so the final 1 is significant
  // digit 955. It is not stored; it only sets droppedNonZero_, and the sticky digit that finish
  // appends breaks the tie upwards.
  EXPECT_EQ(readDecimalAnswer(halfway + std::string(900, '0') + "1"),
            std::nextafter(1.0, 2.0));
}

TEST(ReadDecimalAnswerTest, HugeDigitRunsKeepTheirMagnitude) {
  EXPECT_EQ(readDecimalAnswer("1" + std::string(300, '0')), 1e300);
  // Too large for a double: no number. Too small: zero.
  EXPECT_EQ(readDecimalAnswer("1" + std::string(400, '0')), kNoNumber);
  EXPECT_EQ(readDecimalAnswer("0." + std::string(299, '0') + "1"), 1e-300);
  // Twenty exponent digits would overflow a long long; offer stops accumulating once the exponent
  // reaches 10^17, yet still takes the digits.
  EXPECT_EQ(readDecimalAnswer("1e99999999999999999999"), kNoNumber);
  EXPECT_EQ(readDecimalAnswer("1e-99999999999999999999"), 0.0);
  // A mantissa of zeros leaves no significant digits, so finish returns zero before it looks at
  // the exponent.
  EXPECT_EQ(readDecimalAnswer("0e99999999999999999999"), 0.0);
}

// Offers `head`, then `count` copies of `filler`, then `tail`.
DecimalNumberScanner::Outcome scanLong(const std::string& head, char filler,
                                       std::size_t count,
                                       const std::string& tail, double* value) {
  DecimalNumberScanner scanner;
  // Each character must be accepted; a refusal fails the test here, apart from any wrong result of
  // finish.
  for (char c : head) EXPECT_TRUE(scanner.offer(c));
  for (std::size_t i = 0; i < count; ++i) EXPECT_TRUE(scanner.offer(filler));
  for (char c : tail) EXPECT_TRUE(scanner.offer(c));
  return scanner.finish(value);
}

TEST(DecimalNumberScannerTest, FieldsOfMegabytesReadCorrectlyRounded) {
  using Outcome = DecimalNumberScanner::Outcome;
  constexpr std::size_t kTwentyMillion = 20000000;
  struct Case {
    const char* what;
    std::string head;
    char filler;
    std::string tail;
    Outcome outcome;
    double value;
  };
  // Mantissa length and exponent have to cancel exactly. In the first case the 1 is decimal place
  // 20000001, so the exponent 20000005 leaves 10^4. In the second, 800 digits are kept and the
  // other 19999201 each raise scale_ by one, which e-20000000 brings back to 1. The two last cases
  // come to 10^1000 and 10^-1001.
  for (const Case& c : {
           Case{"leading fraction zeros, a large exponent", "0.", '0',
                "1e20000005", Outcome::Number, 1e4},
           Case{"integer digits, a large negative exponent", "1", '0',
                "e-20000000", Outcome::Number, 1},
           Case{"integer digits cut, the sticky digit rounds up",
                "1.00000000000000011102230246251565404236316680908203125", '0',
                "1", Outcome::Number, std::nextafter(1.0, 2.0)},
           Case{"too large after all", "1", '0', "e-19999000",
                Outcome::OutOfRange, 0},
           Case{"too small after all", "0.", '0', "1e19999000", Outcome::Number,
                0},
       }) {
    double value = 0;
    EXPECT_EQ(scanLong(c.head, c.filler, kTwentyMillion, c.tail, &value),
              c.outcome)
        << c.what;
    // For the out-of-range case this 0 is the initial value, which finish must leave alone.
    EXPECT_EQ(value, c.value) << c.what;
  }
}

TEST(DecimalNumberScannerTest, StopsAtTheFirstCharacterThatCannotFit) {
  struct Case {
    const char* text;
    std::size_t taken;
  };
  // An exponent mark and its sign count as taken even when no digit follows, hence 3 for "1e+x". A
  // sign directly after mantissa digits ends the number, so "3-7-1991" yields only its first
  // digit.
  for (const Case& c :
       {Case{"12-3", 2}, Case{"1.5e2 x", 5}, Case{"-.5.", 3}, Case{"1e+x", 3},
        Case{"x", 0}, Case{"--1", 1}, Case{"3-7-1991", 1}}) {
    DecimalNumberScanner scanner;
    std::size_t taken = 0;
    const std::string text = c.text;
    while (taken < text.size() && scanner.offer(text[taken])) ++taken;
    EXPECT_EQ(taken, c.taken) << c.text;
  }
}

TEST(DecimalNumberScannerTest, TellsOutOfRangeFromNotANumber) {
  // Neither outcome may write through the pointer, so the -1 has to survive both calls to finish.
  double value = -1;
  DecimalNumberScanner none;
  EXPECT_EQ(none.finish(&value), DecimalNumberScanner::Outcome::NotANumber);
  DecimalNumberScanner big;
  for (char c : std::string("9e999")) big.offer(c);
  EXPECT_EQ(big.finish(&value), DecimalNumberScanner::Outcome::OutOfRange);
  EXPECT_EQ(value, -1);
}

}  // namespace
}  // namespace tambro
