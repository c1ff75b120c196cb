// A number in a field of a table, such as a CSV file's: the whole field,
// spaces around it allowed, is one decimal number, an optional sign, digits
// with an optional point, and an optional exponent of 'e' or 'E' with an
// optional sign and digits. Nothing else is a number: no comma for the
// point, no hexadecimal, no "inf" or "nan", no 'D' exponent. Independent
// of the locale.
#ifndef TAMBRO_NUMBERS_FIELD_NUMBER_H_
#define TAMBRO_NUMBERS_FIELD_NUMBER_H_

#include <optional>
#include <string_view>

namespace tambro {

// The correctly rounded double of the field's number. None for a field
// that is not a number, or one too large in magnitude for a double; one
// too small for a double is zero, with its sign.
[[nodiscard]] std::optional<double> readFieldNumber(std::string_view field);

}  // namespace tambro

#endif  // TAMBRO_NUMBERS_FIELD_NUMBER_H_
