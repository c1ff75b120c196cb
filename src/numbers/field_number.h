// A number in a field of a table, such as a CSV file's: the whole field,
// spaces around it allowed, is one decimal number, an optional sign, digits
// with an optional point, and an optional exponent of 'e' or 'E' with an
// optional sign and digits. Nothing else is a number: no comma for the
// point, no hexadecimal, no "inf" or "nan", no 'D' exponent. Independent
// of the locale.
#ifndef TAMBRO_NUMBERS_FIELD_NUMBER_H_
#define TAMBRO_NUMBERS_FIELD_NUMBER_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace tambro {

// The double of a field that is only a sign, digits and a point, when the
// digits taken as a whole number and the power of ten of the decimals are
// both exact doubles: their quotient is then the correctly rounded value,
// without the general conversion. Most fields are such short decimals.
// None for any other field, which the general reading then takes.
inline std::optional<double> readShortDecimal(std::string_view field) {
  static constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3, 1e4,  1e5,
                                            1e6,  1e7,  1e8,  1e9, 1e10, 1e11,
                                            1e12, 1e13, 1e14, 1e15};
  // At most 15 digits, leading zeros and all: the whole number is then
  // below 10^15 and the decimals at most 15.
  constexpr std::size_t kMostDigits = 15;
  if (field.empty()) return std::nullopt;
  const bool negative = field[0] == '-';
  const std::size_t start = negative || field[0] == '+' ? 1 : 0;
  std::uint64_t digits = 0;
  std::size_t point = 0;  // just past the point; 0: none
  for (std::size_t at = start; at < field.size(); ++at) {
    const auto digit = static_cast<unsigned char>(field[at] - '0');
    if (digit < 10) {
      digits = digits * 10 + digit;
    } else if (field[at] != '.' || point != 0) {
      return std::nullopt;
    } else {
      point = at + 1;
    }
  }
  const std::size_t count = field.size() - start - (point != 0 ? 1 : 0);
  if (count == 0 || count > kMostDigits) return std::nullopt;
  const std::size_t decimals = point != 0 ? field.size() - point : 0;
  const double whole = static_cast<double>(digits);
  const double value = decimals > 0 ? whole / kPowersOfTen[decimals] : whole;
  return negative ? -value : value;
}

// Any field, by the grammar and then the general conversion.
[[nodiscard]] std::optional<double> readAnyNumber(std::string_view field);

// The correctly rounded double of the field's number. None for a field
// that is not a number, or one too large in magnitude for a double; one
// too small for a double is zero, with its sign. A short decimal is read
// in line, the rest out of it.
[[nodiscard]] inline std::optional<double> readFieldNumber(
    std::string_view field) {
  if (const std::optional<double> value = readShortDecimal(field)) return value;
  return readAnyNumber(field);
}

}  // namespace tambro

#endif  // TAMBRO_NUMBERS_FIELD_NUMBER_H_
