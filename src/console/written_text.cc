#include "console/written_text.h"

#include <cstddef>

#include "text/control_codes.h"

namespace tambro {
namespace {

// Below this size a write is taken character by character; the skip over
// text that scrolls off only pays for a listing's bulk.
constexpr std::size_t kBulkWrite = 4096;

// After 25 more line ends the page has scrolled by at least a whole page,
// so nothing written before them can still be seen and the cursor is on
// the bottom row: the page starts blank there, after the 26th line end
// from the end. Written text moves the cursor up nowhere, so the rows
// scrolled off cannot come back into play.
std::size_t scrolledOffPrefix(PageModel& page, std::string_view text) {
  if (text.size() < kBulkWrite) return 0;
  int lineEnds = 0;
  std::size_t index = text.size();
  while (index > 0) {
    --index;
    if (text[index] == '\n' && ++lineEnds == PageModel::kRows + 1) break;
  }
  if (lineEnds <= PageModel::kRows) return 0;
  page.clear();
  page.moveTo(PageModel::kRows - 1, 0);
  return index + 1;
}

std::size_t endOfCharacters(std::string_view text, std::size_t index) {
  while (index < text.size() && !isAsciiControl(byteAt(text, index))) ++index;
  return index;
}

}  // namespace

void followWrittenText(PageModel& page, std::string_view text) {
  std::size_t index = scrolledOffPrefix(page, text);
  while (index < text.size()) {
    const std::size_t end = endOfCharacters(text, index);
    if (end > index) {
      page.text(text.substr(index, end - index));
      index = end;
      continue;
    }
    switch (text[index]) {
      case '\n':
        page.lineEnd();
        break;
      case '\r':
        page.startOfRow();
        break;
      case '\b':
        page.back();
        break;
      case '\t':
        page.tab();
        break;
      default:
        break;  // BEL and the other controls show nothing
    }
    ++index;
  }
}

}  // namespace tambro
