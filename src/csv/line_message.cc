/*
 * Joins the parts of a message into one string, its line end included and the name and reason
 * copied unchanged, so that a caller can send it in a single write.
 */
#include "csv/line_message.h"

namespace tambro {

std::string lineMessage(std::string_view name, std::size_t line,
                        std::string_view reason) {
  std::string message = "tambro: ";
  message += name;
  message += ':';
  message += std::to_string(line);
  message += ": ";
  message += reason;
  message += '\n';
  return message;
}

std::string nameMessage(std::string_view name, std::string_view reason) {
  std::string message = "tambro: ";
  message += name;
  message += ": ";
  message += reason;
  message += '\n';
  return message;
}

}  // namespace tambro
