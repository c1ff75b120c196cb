// The one shape of a message about a line of a named input,
// "tambro: NAME:N: REASON", and about a named input or output as a whole,
// "tambro: NAME: REASON", each with a line end. The caller makes NAME and
// any text quoted in REASON safe to show first, where they go to a
// terminal.
#ifndef TAMBRO_CSV_LINE_MESSAGE_H_
#define TAMBRO_CSV_LINE_MESSAGE_H_

#include <cstddef>
#include <string>
#include <string_view>

namespace tambro {

std::string lineMessage(std::string_view name, std::size_t line,
                        std::string_view reason);

std::string nameMessage(std::string_view name, std::string_view reason);

}  // namespace tambro

#endif  // TAMBRO_CSV_LINE_MESSAGE_H_
