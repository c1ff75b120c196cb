#include "console/small_window_notice.h"

#include <cstddef>
#include <string_view>

namespace tambro {
namespace {

// Greedy: each line takes as many words as fit. The space at a break is
// not written, so no line begins or ends with one.
std::string breakAtSpaces(std::string_view text, std::size_t width) {
  std::string lines;
  std::size_t lineLength = 0;
  while (!text.empty()) {
    std::size_t end = text.find(' ');
    if (end == std::string_view::npos) end = text.size();
    const std::string_view word = text.substr(0, end);
    if (lineLength > 0 && lineLength + 1 + word.size() > width) {
      lines += '\n';
      lineLength = 0;
    } else if (lineLength > 0) {
      lines += ' ';
      ++lineLength;
    }
    lines += word;
    lineLength += word.size();
    text.remove_prefix(end < text.size() ? end + 1 : end);
  }
  return lines;
}

}  // namespace

std::string smallWindowNotice(int columns, int rows) {
  const std::string text =
      "TAMBRO needs a window of at least 80 columns and 24 rows; this one is " +
      std::to_string(columns) + " by " + std::to_string(rows) + ".";
  return breakAtSpaces(
      text, columns > 0 ? static_cast<std::size_t>(columns) : text.size());
}

}  // namespace tambro
