// The one rule for breaking a text into rows of so many cells: greedily at
// spaces, as many words on a row as fit, so no word is cut in two by the
// terminal's wrap. Used by the small-window notice and the failure pages.
#ifndef TAMBRO_TEXT_BREAK_AT_SPACES_H_
#define TAMBRO_TEXT_BREAK_AT_SPACES_H_

#include <string>
#include <string_view>
#include <vector>

#include "text/cell_width.h"

namespace tambro {

// What becomes of a word wider than a row.
enum class LongWord {
  OwnRow,         // it stands alone on its row, for the terminal to wrap
  BrokenAtRowEnd  // it fills the row it starts on and goes on below
};

// The rows of `text` (printable characters only), each at most `width`
// cells but for a long word kept whole. The space at a break is not
// written, so no row begins or ends with it. A character that would pass
// the row's end begins the next row.
std::vector<std::string> breakAtSpaces(std::string_view text, int width,
                                       CellWidths cells, LongWord longWord);

}  // namespace tambro

#endif  // TAMBRO_TEXT_BREAK_AT_SPACES_H_
