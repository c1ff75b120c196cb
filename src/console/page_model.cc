#include "console/page_model.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "console/ecma48.h"
#include "text/control_codes.h"

namespace tambro {
namespace {

constexpr std::size_t kLongestSequence = 64;
// Below this size a write is taken byte by byte; the skip over text that
// scrolls off only pays for a listing's bulk.
constexpr std::size_t kBulkWrite = 4096;

bool isPrintable(std::uint8_t byte) { return !isAsciiControl(byte); }

// The numeric parameters of a control sequence, missing ones as 0.
struct Parameters {
  int first = 0;
  int second = 0;
};

Parameters parseParameters(std::string_view text) {
  Parameters parameters;
  int* target = &parameters.first;
  for (char c : text) {
    if (c == ';') {
      if (target == &parameters.second) break;
      target = &parameters.second;
    } else if (c >= '0' && c <= '9') {
      *target = std::min(*target * 10 + (c - '0'), 10000);
    }
  }
  return parameters;
}

}  // namespace

PageModel::PageModel(int columns, CellWidths cells)
    : columns_(columns),
      cells_(cells),
      rows_(kRows, Row(static_cast<std::size_t>(columns))) {}

void PageModel::write(std::string_view bytes) {
  std::string joined;
  if (!partial_.empty()) {
    joined = partial_;
    joined += bytes;
    partial_.clear();
    bytes = joined;
  }
  std::size_t index = scrolledOffPrefix(bytes);
  while (index < bytes.size()) {
    const std::uint8_t byte = byteAt(bytes, index);
    if (byte == kEscapeKey) {
      if (!controlSequence(bytes, index)) {
        partial_ = std::string(bytes.substr(index));
        return;
      }
      continue;
    }
    if (isPrintable(byte)) {
      writeText(bytes, index);
      continue;
    }
    switch (byte) {
      case '\n':  // output processing turns it into CR LF
        cursor_.column = 0;
        cursor_.wrapPending = false;
        lineFeed();
        break;
      case '\r':
        cursor_.column = 0;
        cursor_.wrapPending = false;
        break;
      case '\b':
        if (cursor_.wrapPending)
          cursor_.wrapPending = false;
        else if (cursor_.column > 0)
          --cursor_.column;
        break;
      case '\t':
        if (!cursor_.wrapPending)
          cursor_.column = std::min(columns_ - 1, (cursor_.column / 8 + 1) * 8);
        break;
      default:
        break;  // BEL and the other controls show nothing
    }
    ++index;
  }
}

void PageModel::writeText(std::string_view bytes, std::size_t& index) {
  while (index < bytes.size() && isPrintable(byteAt(bytes, index))) {
    const MeasuredCharacter character = cells_.measure(bytes, index);
    putCharacter(bytes.substr(index, character.length), character.cells);
    index += character.length;
  }
}

void PageModel::putCharacter(std::string_view character, int cells) {
  if (cells == 0) {
    // A combining mark joins the character before it.
    int column = cursor_.wrapPending ? cursor_.column : cursor_.column - 1;
    if (column < 0) return;
    Row& row = rows_[static_cast<std::size_t>(cursor_.row)];
    if (row[static_cast<std::size_t>(column)].wideTail && column > 0) --column;
    row[static_cast<std::size_t>(column)].text += character;
    return;
  }
  // A double-width character does not fit in the last column: the
  // terminal takes it to the next row, as it does after a deferred wrap.
  if (cursor_.wrapPending || cursor_.column + cells > columns_) {
    cursor_.column = 0;
    cursor_.wrapPending = false;
    lineFeed();
  }
  Row& row = rows_[static_cast<std::size_t>(cursor_.row)];
  const auto at = static_cast<std::size_t>(cursor_.column);
  // Writing over one half of a double-width character blanks the other.
  if (row[at].wideTail && at > 0) row[at - 1] = Cell{};
  const std::size_t end = at + static_cast<std::size_t>(cells);
  if (end < row.size() && row[end].wideTail) row[end] = Cell{};
  row[at] = Cell{std::string(character), false};
  if (cells == 2) row[at + 1] = Cell{std::string(), true};
  cursor_.column += cells;
  if (cursor_.column >= columns_) {
    cursor_.column = columns_ - 1;
    cursor_.wrapPending = true;
  }
}

void PageModel::lineFeed() {
  if (cursor_.row < kRows - 1) {
    ++cursor_.row;
    return;
  }
  // The bottom row: the page scrolls up by one.
  std::rotate(rows_.begin(), rows_.begin() + 1, rows_.end());
  std::fill(rows_.back().begin(), rows_.back().end(), Cell{});
}

void PageModel::clearAll() {
  for (Row& row : rows_) std::fill(row.begin(), row.end(), Cell{});
}

void PageModel::eraseToEndOfRow() {
  Row& row = rows_[static_cast<std::size_t>(cursor_.row)];
  const auto at = static_cast<std::size_t>(cursor_.column);
  if (row[at].wideTail && at > 0) row[at - 1] = Cell{};
  std::fill(row.begin() + static_cast<std::ptrdiff_t>(at), row.end(), Cell{});
}

bool PageModel::controlSequence(std::string_view bytes, std::size_t& index) {
  if (index + 1 >= bytes.size()) return false;
  if (bytes[index + 1] != '[') {
    index += 2;  // a two-byte escape; none of them moves the cursor here
    return true;
  }
  std::size_t end = index + 2;
  while (end < bytes.size() && byteAt(bytes, end) >= 0x20 &&
         byteAt(bytes, end) < 0x40)
    ++end;
  if (end >= bytes.size()) {
    if (end - index > kLongestSequence) {
      index = end;  // garbage, not a sequence
      return true;
    }
    return false;
  }
  const std::string_view parameterText =
      bytes.substr(index + 2, end - index - 2);
  const char final = bytes[end];
  index = end + 1;
  if (!parameterText.empty() && parameterText[0] == '?') return true;
  const Parameters parameters = parseParameters(parameterText);
  const int count = std::max(parameters.first, 1);
  switch (final) {
    case 'H':
    case 'f':
      cursor_.row = std::clamp(parameters.first - 1, 0, kRows - 1);
      cursor_.column = std::clamp(parameters.second - 1, 0, columns_ - 1);
      cursor_.wrapPending = false;
      break;
    case 'J':
      if (parameters.first == 2) clearAll();
      break;
    case 'K':
      if (parameters.first == 0) eraseToEndOfRow();
      break;
    case 'A':
      cursor_.row = std::max(cursor_.row - count, 0);
      cursor_.wrapPending = false;
      break;
    case 'C':
      cursor_.column = std::min(cursor_.column + count, columns_ - 1);
      cursor_.wrapPending = false;
      break;
    case 'G':
      cursor_.column = std::clamp(parameters.first - 1, 0, columns_ - 1);
      cursor_.wrapPending = false;
      break;
    default:
      break;  // SGR and the rest change no cell
  }
  return true;
}

// After 25 more line ends the page has scrolled by at least a whole page,
// wherever the cursor stood, so nothing written before them can still be
// seen and the cursor is on the bottom row. Only plain text may follow:
// a cursor move up could bring older rows back into play.
std::size_t PageModel::scrolledOffPrefix(std::string_view bytes) {
  if (bytes.size() < kBulkWrite) return 0;
  int lineEnds = 0;
  std::size_t index = bytes.size();
  while (index > 0) {
    --index;
    if (bytes[index] == kEscapeKey) return 0;
    if (bytes[index] == '\n' && ++lineEnds == kRows + 1) break;
  }
  if (lineEnds <= kRows) return 0;
  if (std::memchr(bytes.data() + index, kEscapeKey, bytes.size() - index))
    return 0;
  clearAll();
  cursor_ = Cursor{kRows - 1, 0, false};
  return index + 1;
}

void PageModel::resize(int columns) {
  columns_ = columns;
  const auto width = static_cast<std::size_t>(columns);
  for (Row& row : rows_) {
    if (width < row.size() && row[width].wideTail) row[width - 1] = Cell{};
    row.resize(width);
  }
  if (cursor_.column >= columns_) {
    cursor_.column = columns_ - 1;
    cursor_.wrapPending = false;
  }
}

std::string PageModel::rowText(int row) const {
  const Row& cells = rows_[static_cast<std::size_t>(row)];
  std::size_t end = cells.size();
  while (end > 0 && cells[end - 1].text.empty() && !cells[end - 1].wideTail)
    --end;
  std::string text;
  for (std::size_t column = 0; column < end; ++column) {
    const Cell& cell = cells[column];
    if (cell.wideTail) continue;
    if (cell.text.empty())
      text += ' ';
    else
      text += cell.text;
  }
  return text;
}

int PageModel::lastUsedRow() const {
  int row = kRows - 1;
  while (row > cursor_.row) {
    const Row& cells = rows_[static_cast<std::size_t>(row)];
    const bool blank = std::all_of(
        cells.begin(), cells.end(),
        [](const Cell& c) { return c.text.empty() && !c.wideTail; });
    if (!blank) break;
    --row;
  }
  return row;
}

std::string PageModel::repaint() const {
  std::string bytes = std::string(kClearScreen) + cursorPosition(0, 0);
  const int last = lastUsedRow();
  for (int row = 0; row <= last; ++row) {
    if (row > 0) bytes += '\n';  // CR LF on the terminal
    bytes += rowText(row);
  }
  bytes += '\r';
  if (cursor_.row < last) bytes += cursorUp(last - cursor_.row);
  int column = cursor_.column;
  const Row& cursorRow = rows_[static_cast<std::size_t>(cursor_.row)];
  if (cursor_.wrapPending) {
    // The cursor waits past the last cell: write that cell again so the
    // next character wraps as it would have.
    if (cursorRow[static_cast<std::size_t>(column)].wideTail) --column;
  }
  if (column > 0) bytes += cursorForward(column);
  if (cursor_.wrapPending) {
    const std::string& text = cursorRow[static_cast<std::size_t>(column)].text;
    bytes += text.empty() ? std::string(" ") : text;
  }
  return bytes;
}

}  // namespace tambro
