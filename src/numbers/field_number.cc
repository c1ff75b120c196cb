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

}  // namespace

std::optional<double> readAnyNumber(std::string_view field) {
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

}  // namespace tambro
