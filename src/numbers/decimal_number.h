// Decimal numbers as TAMBRO reads them from typed answers and from gas data
// files: an optional sign, digits with at most one decimal point, and an
// optional exponent of 'E', 'e', 'D' or 'd' with an optional sign and
// digits. Independent of the locale; "inf", "nan" and hexadecimal forms are
// not numbers. The value is the double nearest to the decimal text.
#ifndef TAMBRO_NUMBERS_DECIMAL_NUMBER_H_
#define TAMBRO_NUMBERS_DECIMAL_NUMBER_H_

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tambro {

// Takes a number one character at a time, so that a caller reading a stream
// never has to read a place twice and never holds more than the digits that
// can matter to the nearest double.
class DecimalNumberScanner {
 public:
  enum class Outcome { NotANumber, OutOfRange, Number };

  // Offers the next character. True when it continues the number; false
  // when it cannot, and then it is not part of the number. An exponent
  // marker, and its sign, are taken on the hope of digits after them.
  bool offer(char c);

  // The number made by the characters taken so far. An exponent marker
  // without digits after it counts for nothing ("1e" is 1). A magnitude too
  // large for a double is OutOfRange; one too small for it is zero.
  Outcome finish(double* value) const;

 private:
  enum class State {
    Start,          // nothing yet
    Sign,           // "+" or "-"
    IntegerDigits,  // "12"
    LonePoint,      // "." or "-.", a digit must follow
    Fraction,       // "12." or ".5"
    ExponentMark,   // "12e"
    ExponentSign,   // "12e-"
    ExponentDigits  // "12e-3"
  };

  void takeMantissaDigit(char digit, bool inFraction);

  State state_ = State::Start;
  bool negative_ = false;
  bool sawMantissaDigit_ = false;
  std::string significant_;      // leading zeros dropped, at most kMaxDigits
  bool droppedNonZero_ = false;  // a nonzero digit beyond kMaxDigits was seen
  long long scale_ = 0;          // value = significant_ * 10^scale_
  bool exponentNegative_ = false;
  long long exponent_ = 0;  // clamped: far past any double's range
};

// A decimal digit, '0' to '9', whatever the locale. An int, so that a
// reader's end-of-text value is simply no digit.
inline bool isDecimalDigit(int c) { return c >= '0' && c <= '9'; }

// The digits at the start of a text, at most as many as asked for (nine at
// most, so the value always fits), and the number they make.
struct LeadingDigits {
  unsigned value = 0;
  std::size_t count = 0;
};
constexpr LeadingDigits leadingDigits(std::string_view text,
                                      std::size_t maxDigits) {
  LeadingDigits digits;
  while (digits.count < maxDigits && digits.count < text.size() &&
         isDecimalDigit(text[digits.count]))
    digits.value =
        digits.value * 10 + static_cast<unsigned>(text[digits.count++] - '0');
  return digits;
}

// The white space that reads skip before a number: space, tab, line feed,
// vertical tab, form feed and carriage return, whatever the locale.
inline bool isReadSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' ||
         c == '\r';
}

// The number a typed answer begins with: leading white space is skipped,
// the longest number at the start is converted and the rest of the text is
// ignored. Text that does not begin with a number, and a number too large
// for a double, give none; a number too small for one gives zero.
std::optional<double> readDecimalAnswer(const std::string& text);

}  // namespace tambro

#endif  // TAMBRO_NUMBERS_DECIMAL_NUMBER_H_
