#include "numbers/field_number.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <system_error>

#include "numbers/decimal_number.h"

namespace tambro {
namespace {

std::string_view trimSpaces(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Where a number's text is at and what it has seen.
struct Scan {
  std::string_view text;
  std::size_t at = 0;

  bool take(char c) {
    if (at < text.size() && text[at] == c) return ++at, true;
    return false;
  }
  bool takeSign() { return take('+') || take('-'); }
  std::size_t takeDigits() {
    const std::size_t from = at;
    while (at < text.size() && isDecimalDigit(text[at])) ++at;
    return at - from;
  }
};

// A number out of the double's range is too large or too small for it: it
// is too small when its first nonzero digit, the exponent applied, stands
// below the units place. Only asked of texts the grammar took, unsigned.
bool isTooSmall(std::string_view number) {
  const std::size_t point = number.find('.');
  const std::size_t exponentMark = number.find_first_of("eE");
  const std::size_t first = number.find_first_of("123456789");
  if (first == std::string_view::npos || first > exponentMark) return true;
  const std::size_t units =
      std::min(point, std::min(exponentMark, number.size()));
  long long place = first < units ? static_cast<long long>(units - first) - 1
                                  : -static_cast<long long>(first - units);
  if (exponentMark != std::string_view::npos) {
    long long exponent = 0;
    const std::string_view digits = number.substr(exponentMark + 1);
    for (const char c : digits)
      if (isDecimalDigit(c) && exponent < 1'000'000'000'000)
        exponent = exponent * 10 + (c - '0');
    place += digits.starts_with('-') ? -exponent : exponent;
  }
  return place < 0;
}

// The double of a field that is only a sign, digits and a point, when the
// digits taken as a whole number and the power of ten of the decimals are
// both exact doubles: their quotient is then the correctly rounded value,
// without the general conversion. Most fields are such short decimals.
// None for any other field, which the general reading then takes.
std::optional<double> shortDecimal(std::string_view field) {
  static constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3, 1e4,  1e5,
                                            1e6,  1e7,  1e8,  1e9, 1e10, 1e11,
                                            1e12, 1e13, 1e14, 1e15};
  // At most 15 digits, leading zeros and all: the whole number is then
  // below 10^15 and the decimals at most 15.
  constexpr std::size_t kMostDigits = 15;
  std::size_t at = 0;
  const bool negative = !field.empty() && field[0] == '-';
  if (negative || (!field.empty() && field[0] == '+')) at = 1;
  std::uint64_t digits = 0;
  std::size_t count = 0;
  std::size_t point = field.size();  // none
  for (; at < field.size(); ++at) {
    const auto digit = static_cast<unsigned char>(field[at] - '0');
    if (digit < 10) {
      digits = digits * 10 + digit;
      ++count;
    } else if (field[at] != '.' || point != field.size()) {
      return std::nullopt;
    } else {
      point = at;
    }
  }
  if (count == 0 || count > kMostDigits) return std::nullopt;
  const std::size_t decimals =
      point == field.size() ? 0 : field.size() - point - 1;
  const double whole = static_cast<double>(digits);
  const double value = decimals > 0 ? whole / kPowersOfTen[decimals] : whole;
  return negative ? -value : value;
}

// Any other field, by the grammar and then the general conversion. Kept
// out of line, so that a short decimal's reading stays small.
[[gnu::noinline]] std::optional<double> readAnyNumber(std::string_view field) {
  Scan scan{trimSpaces(field)};
  const bool negative = scan.text.starts_with('-');
  scan.takeSign();
  const std::size_t mantissaStart = scan.at;
  std::size_t digits = scan.takeDigits();
  if (scan.take('.')) digits += scan.takeDigits();
  if (digits == 0) return std::nullopt;
  if (scan.take('e') || scan.take('E')) {
    scan.takeSign();
    if (scan.takeDigits() == 0) return std::nullopt;
  }
  if (scan.at != scan.text.size()) return std::nullopt;

  const std::string_view number = scan.text.substr(mantissaStart);
  // The grammar is checked above; from_chars only converts, correctly
  // rounded. It takes no '+', so the sign is put on afterwards.
  double value = 0;
  const auto [end, error] =
      std::from_chars(number.data(), number.data() + number.size(), value);
  if (error == std::errc::result_out_of_range) {
    if (!isTooSmall(number)) return std::nullopt;
    value = 0;
  } else if (error != std::errc() || end != number.data() + number.size()) {
    return std::nullopt;
  }
  return negative ? -value : value;
}

}  // namespace

std::optional<double> readFieldNumber(std::string_view field) {
  if (const std::optional<double> value = shortDecimal(field)) return value;
  return readAnyNumber(field);
}

}  // namespace tambro
