// printf-style formatting into a string as long as the values need: a value
// too wide for its field widens the field, it is never cut. The program
// never sets a locale, so the decimal point is always '.'.
#ifndef TAMBRO_NUMBERS_FORMATTED_TEXT_H_
#define TAMBRO_NUMBERS_FORMATTED_TEXT_H_

#include <string>

namespace tambro {

std::string formattedText(const char* format, ...)
    __attribute__((format(printf, 1, 2)));

}  // namespace tambro

#endif  // TAMBRO_NUMBERS_FORMATTED_TEXT_H_
