#include "console/plain_cursor.h"

#include <algorithm>
#include <cstddef>

#include "console/page_model.h"
#include "text/control_codes.h"

namespace tambro {
namespace {

constexpr int kLastRow = PageModel::kRows - 1;

// The line ends of `text` counted back from the one at `last`, but no more
// than `enough`: past that many the row is the last one anyway.
int lineEndsUpTo(std::string_view text, std::size_t last, int enough) {
  int count = 1;
  std::size_t at = last;
  while (count < enough && at > 0) {
    at = text.rfind('\n', at - 1);
    if (at == std::string_view::npos) break;
    ++count;
  }
  return count;
}

}  // namespace

void PlainCursor::follow(std::string_view text) {
  const std::size_t last = text.rfind('\n');
  if (last == std::string_view::npos) {
    column_ = columnAfter(column_, text);
    return;
  }
  row_ = std::min(kLastRow, row_ + lineEndsUpTo(text, last, kLastRow - row_));
  column_ = columnAfter(0, text.substr(last + 1));
}

void PlainCursor::newPage() {
  row_ = 0;
  column_ = 0;
}

// The text after the last line end: characters by their cells, and CR, BS
// and TAB as the moves a terminal makes of them.
int PlainCursor::columnAfter(int column, std::string_view text) const {
  std::size_t index = 0;
  while (index < text.size()) {
    const unsigned char byte = byteAt(text, index);
    if (!isAsciiControl(byte)) {
      const MeasuredCharacter character = cells_.measure(text, index);
      column += character.cells;
      index += character.length;
      continue;
    }
    if (byte == '\r') column = 0;
    if (byte == '\b') column = std::max(0, column - 1);
    if (byte == '\t') column = (column / 8 + 1) * 8;
    ++index;
  }
  return column;
}

}  // namespace tambro
