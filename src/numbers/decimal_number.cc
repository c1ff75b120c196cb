#include "numbers/decimal_number.h"

#include <charconv>
#include <system_error>

namespace tambro {
namespace {

// More significant digits than any double's halfway point has (767), so
// cutting there, with a sticky digit for what was cut, rounds as the whole
// text would.
constexpr std::size_t kMaxDigits = 800;
// The written exponent is held up to this; beyond it, it puts any mantissa
// outside a double's range, however many digits the mantissa has: no text
// is long enough to shift the decimal point this far.
constexpr long long kExponentClamp = 100000000000000000;  // 10^17
// Powers of ten of the leading digit beyond which a number is no double,
// or rounds to zero (the smallest double is about 4.9e-324).
constexpr long long kLargestLeadingPower = 308;
constexpr long long kSmallestLeadingPower = -325;

bool isExponentMark(char c) {
  return c == 'E' || c == 'e' || c == 'D' || c == 'd';
}

}  // namespace

void DecimalNumberScanner::takeMantissaDigit(char digit, bool inFraction) {
  sawMantissaDigit_ = true;
  if (significant_.empty() && digit == '0') {
    if (inFraction) --scale_;  // 0.05: the zeros place the 5
    return;
  }
  if (significant_.size() < kMaxDigits) {
    significant_ += digit;
    if (inFraction) --scale_;
    return;
  }
  if (digit != '0') droppedNonZero_ = true;
  if (!inFraction) ++scale_;
}

bool DecimalNumberScanner::offer(char c) {
  switch (state_) {
    case State::Start:
      if (c == '+' || c == '-') {
        negative_ = c == '-';
        state_ = State::Sign;
        return true;
      }
      [[fallthrough]];
    case State::Sign:
      if (isDecimalDigit(c)) {
        takeMantissaDigit(c, false);
        state_ = State::IntegerDigits;
        return true;
      }
      if (c == '.') {
        state_ = State::LonePoint;
        return true;
      }
      return false;
    case State::IntegerDigits:
      if (isDecimalDigit(c)) {
        takeMantissaDigit(c, false);
        return true;
      }
      if (c == '.') {
        state_ = State::Fraction;
        return true;
      }
      break;
    case State::LonePoint:
      if (!isDecimalDigit(c)) return false;
      takeMantissaDigit(c, true);
      state_ = State::Fraction;
      return true;
    case State::Fraction:
      if (isDecimalDigit(c)) {
        takeMantissaDigit(c, true);
        return true;
      }
      break;
    case State::ExponentMark:
      if (c == '+' || c == '-') {
        exponentNegative_ = c == '-';
        state_ = State::ExponentSign;
        return true;
      }
      [[fallthrough]];
    case State::ExponentSign:
    case State::ExponentDigits:
      if (!isDecimalDigit(c)) return false;
      if (exponent_ < kExponentClamp) exponent_ = exponent_ * 10 + (c - '0');
      state_ = State::ExponentDigits;
      return true;
  }
  // After mantissa digits: an exponent may follow.
  if (isExponentMark(c)) {
    state_ = State::ExponentMark;
    return true;
  }
  return false;
}

DecimalNumberScanner::Outcome DecimalNumberScanner::finish(
    double* value) const {
  if (!sawMantissaDigit_) return Outcome::NotANumber;
  const double zero = negative_ ? -0.0 : 0.0;
  if (significant_.empty()) {
    *value = zero;
    return Outcome::Number;
  }
  long long exponent = scale_;
  if (state_ == State::ExponentDigits)
    exponent += exponentNegative_ ? -exponent_ : exponent_;
  // Decide far-off magnitudes here, so the text for the conversion keeps a
  // small exponent.
  const long long leadingPower =
      exponent + static_cast<long long>(significant_.size()) - 1;
  if (leadingPower > kLargestLeadingPower + 1) return Outcome::OutOfRange;
  if (leadingPower < kSmallestLeadingPower) {
    *value = zero;
    return Outcome::Number;
  }
  std::string text = significant_;
  if (droppedNonZero_) {
    text += '1';  // sticky: the cut digits were not all zero
    --exponent;
  }
  text += 'e';
  text += std::to_string(exponent);
  double magnitude = 0;
  const auto [end, error] =
      std::from_chars(text.data(), text.data() + text.size(), magnitude);
  (void)end;
  if (error == std::errc::result_out_of_range) {
    // Out of range either way: too small rounds to zero, too large is no
    // double at all.
    if (leadingPower >= 0) return Outcome::OutOfRange;
    *value = zero;
    return Outcome::Number;
  }
  *value = negative_ ? -magnitude : magnitude;
  return Outcome::Number;
}

std::optional<double> readDecimalAnswer(const std::string& text) {
  std::size_t position = 0;
  while (position < text.size() && isReadSpace(text[position])) ++position;
  DecimalNumberScanner scanner;
  while (position < text.size() && scanner.offer(text[position])) ++position;
  double value = 0;
  if (scanner.finish(&value) != DecimalNumberScanner::Outcome::Number)
    return std::nullopt;
  return value;
}

}  // namespace tambro
