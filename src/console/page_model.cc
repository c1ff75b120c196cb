/*
 * Keeps a copy in memory of what the terminal shows by replaying the screen operations sent to it,
 * and can turn that copy back into operations that draw the page again. follow() hands each step
 * to the method that changes the grid and the cursor as a terminal with deferred wrap would.
 * putCharacter() sets the pending wrap when it fills the last column, and most cursor moves drop
 * it. Steps must be followed in the order they are written, since each starts from the cursor the
 * last one left.
 */
#include "console/page_model.h"

#include <algorithm>

#include "text/control_codes.h"

namespace tambro {

PageModel::PageModel(int columns, CellWidths cells)
    : columns_(columns),
      cells_(cells),
      rows_(kRows, Row(static_cast<std::size_t>(columns))) {}

void PageModel::follow(const ScreenOperations& operations) {
  for (const ScreenOperation& step : operations.steps()) follow(step);
}

void PageModel::follow(const ScreenOperation& step) {
  using Kind = ScreenOperation::Kind;
  switch (step.kind) {
    case Kind::ClearScreen:
      clear();
      break;
    case Kind::MoveTo:
      moveTo(step.row, step.column);
      break;
    case Kind::Up:
      up(step.count);
      break;
    case Kind::Forward:
      forward(step.count);
      break;
    case Kind::StartOfRow:
      startOfRow();
      break;
    case Kind::Back:
      // One cell at a time, because a pending wrap uses up the first step: from column 79 with the
      // wrap pending, two steps end in column 78.
      for (int cell = 0; cell < step.count; ++cell) back();
      break;
    case Kind::Text:
      text(step.text);
      break;
    case Kind::LineEnd:
      lineEnd();
      break;
    case Kind::EraseToEndOfRow:
      eraseToEndOfRow();
      break;
  }
}

// The cursor stays where it is, so repaint() follows the clearing with a move to 0, 0.
void PageModel::clear() {
  for (Row& row : rows_) std::fill(row.begin(), row.end(), Cell{});
}

void PageModel::moveTo(int row, int column) {
  cursor_.row = std::clamp(row, 0, kRows - 1);
  cursor_.column = std::clamp(column, 0, columns_ - 1);
  cursor_.wrapPending = false;
}

// A count below 1 moves one row, as terminals read a zero parameter. Callers that mean no move
// must leave the call out, as repaint() does.
void PageModel::up(int rows) {
  cursor_.row = std::max(cursor_.row - std::max(rows, 1), 0);
  cursor_.wrapPending = false;
}

void PageModel::forward(int columns) {
  cursor_.column =
      std::min(cursor_.column + std::max(columns, 1), columns_ - 1);
  cursor_.wrapPending = false;
}

void PageModel::startOfRow() {
  cursor_.column = 0;
  cursor_.wrapPending = false;
}

void PageModel::back() {
  if (cursor_.wrapPending)
    cursor_.wrapPending = false;
  else if (cursor_.column > 0)
    --cursor_.column;
}

void PageModel::tab() {
  // Goes to the next multiple of 8, or the last column: from 5 to 8, from 8 to 16, from 75 to 79
  // on 80 columns.
  if (!cursor_.wrapPending)
    cursor_.column = std::min(columns_ - 1, (cursor_.column / 8 + 1) * 8);
}

void PageModel::text(std::string_view characters) {
  std::size_t index = 0;
  while (index < characters.size()) {
    // A control shows nothing; the console writes none as text.
    if (isAsciiControl(byteAt(characters, index))) {
      ++index;
      continue;
    }
    const MeasuredCharacter character = cells_.measure(characters, index);
    putCharacter(characters.substr(index, character.length), character.cells);
    index += character.length;
  }
}

// Output processing turns "\n" into CR LF.
void PageModel::lineEnd() {
  // Also drops a pending wrap; otherwise a line end after a full row would be followed by a second
  // row change at the next character.
  startOfRow();
  lineFeed();
}

void PageModel::putCharacter(std::string_view character, int cells) {
  if (cells == 0) {
    // A combining mark joins the character before it.
    int column = cursor_.wrapPending ? cursor_.column : cursor_.column - 1;
    // At the start of a row there is nothing to join, and the mark is dropped.
    if (column < 0) return;
    Row& row = rows_[static_cast<std::size_t>(cursor_.row)];
    // The text of a double-width character is in its left cell: with one in columns 4 and 5 and
    // the cursor at 6, the mark goes to 4.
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
  // Taken only now, since the wrap above may have changed the cursor's row.
  Row& row = rows_[static_cast<std::size_t>(cursor_.row)];
  const auto at = static_cast<std::size_t>(cursor_.column);
  // Writing over one half of a double-width character blanks the other.
  if (row[at].wideTail && at > 0) row[at - 1] = Cell{};
  const std::size_t end = at + static_cast<std::size_t>(cells);
  // A single-width character written at 4 over a pair in 4 and 5 leaves the right half at 5, which
  // is blanked here.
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
  // The rotation brought the old top row down here, so its text has to go.
  std::fill(rows_.back().begin(), rows_.back().end(), Cell{});
}

void PageModel::eraseToEndOfRow() {
  Row& row = rows_[static_cast<std::size_t>(cursor_.row)];
  const auto at = static_cast<std::size_t>(cursor_.column);
  if (row[at].wideTail && at > 0) row[at - 1] = Cell{};
  std::fill(row.begin() + static_cast<std::ptrdiff_t>(at), row.end(), Cell{});
}

void PageModel::resize(int columns) {
  columns_ = columns;
  const auto width = static_cast<std::size_t>(columns);
  for (Row& row : rows_) {
    // A pair cut by the new edge loses its left half too: at width 80, one in columns 79 and 80
    // leaves 79 blank.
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
  // Only cells never written or erased are trimmed; a typed space has text and stays.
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

// Never gives a row above the cursor's, even if the rows from there on are blank, so repaint()
// always reaches the cursor's row.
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

ScreenOperations PageModel::repaint() const {
  ScreenOperations painting;
  painting.clearScreen().moveTo(0, 0);
  const int last = lastUsedRow();
  for (int row = 0; row <= last; ++row) {
    // Between rows only: a line end after the bottom row would scroll the page.
    if (row > 0) painting.lineEnd();
    painting.text(rowText(row));
  }
  painting.startOfRow();
  if (cursor_.row < last) painting.up(last - cursor_.row);
  int column = cursor_.column;
  const Row& cursorRow = rows_[static_cast<std::size_t>(cursor_.row)];
  if (cursor_.wrapPending) {
    // The cursor waits past the last cell: write that cell again so the
    // next character wraps as it would have.
    if (cursorRow[static_cast<std::size_t>(column)].wideTail) --column;
  }
  if (column > 0) painting.forward(column);
  if (cursor_.wrapPending) {
    const std::string& text = cursorRow[static_cast<std::size_t>(column)].text;
    // The last cell can be blank with the wrap still pending, after an erase; a space then sets
    // the wrap again.
    painting.text(text.empty() ? std::string_view(" ") : text);
  }
  return painting;
}

}  // namespace tambro
