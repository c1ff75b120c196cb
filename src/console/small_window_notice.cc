#include "console/small_window_notice.h"

#include <cstddef>
#include <vector>

#include "text/break_at_spaces.h"

namespace tambro {

std::string smallWindowNotice(int columns, int rows) {
  const std::string text =
      "TAMBRO needs a window of at least 80 columns and 24 rows; this one is " +
      std::to_string(columns) + " by " + std::to_string(rows) + ".";
  // The text is ASCII: a byte is a cell.
  const int width = columns > 0 ? columns : static_cast<int>(text.size());
  const std::vector<std::string> lines =
      breakAtSpaces(text, width, CellWidths(false), LongWord::OwnRow);
  std::string notice = lines.front();
  for (std::size_t i = 1; i < lines.size(); ++i) notice += '\n' + lines[i];
  return notice;
}

}  // namespace tambro
