#include "console/line_editor.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "text/control_codes.h"
#include "text/printable_text.h"

namespace tambro {
namespace {

constexpr std::uint8_t kCtrlD = 0x04;
constexpr std::uint8_t kCtrlU = 0x15;

}  // namespace

LineEditor::LineEditor(OutputColumn start, EchoTerminal terminal,
                       std::size_t limit)
    : terminal_(terminal),
      limit_(limit),
      start_{0, std::min(start.column, terminal.columns - 1),
             start.wrapPending},
      cursor_(start_) {}

ScreenOperations LineEditor::press(const KeyPress& key) {
  if (status_ != Status::Editing || key.bytes.empty()) return {};
  switch (key.key.code) {
    case kBackspaceKey:
      if (units_.empty()) return {};
      return eraseTo(units_.size() - 1);
    case kCtrlU:
      return eraseTo(0);
    case '\r':
    case '\n':
      return finish();
    case kCtrlD:
      if (text_.empty()) status_ = Status::EndOfInput;
      return {};
    default:
      break;
  }
  if (!isText(key.bytes)) return {};
  return insert(key.bytes);
}

LineEditor LineEditor::retypedAt(OutputColumn start,
                                 const EchoTerminal& terminal,
                                 ScreenOperations& echo) const {
  LineEditor again(start, terminal, limit_);
  std::size_t offset = 0;
  for (const Unit& unit : units_) {
    echo.append(
        again.insert(std::string_view(text_).substr(offset, unit.bytes)));
    offset += unit.bytes;
  }
  again.dropped_ = dropped_;
  again.status_ = status_;
  return again;
}

bool LineEditor::isText(std::string_view key) const {
  // Escape sequences, controls and the C1 controls of the terminal's
  // character set are not echoed. To a UTF-8 terminal a lone byte above
  // 7Fh is a piece of a character, which it could join to the bytes echoed
  // after it; to an 8-bit terminal 80h to 9Fh are controls (9Bh is a CSI),
  // also inside a UTF-8 key, where the euro sign's 82h would act on it.
  return showsAsItself(key, terminal_.cells.utf8() ? CharacterSet::Utf8
                                                   : CharacterSet::EightBit);
}

OutputColumn LineEditor::cursor() const {
  return OutputColumn{cursor_.column, cursor_.wrapPending};
}

LineEditor::Place LineEditor::advanceOver(int cells) {
  const int columns = terminal_.columns;
  // After a deferred wrap, and for a double-width character that does not
  // fit in the last column, the terminal goes on at the next row.
  if (cursor_.wrapPending || cursor_.column + cells > columns) {
    ++cursor_.row;
    cursor_.column = 0;
    cursor_.wrapPending = false;
  }
  const Place start{cursor_.row, cursor_.column, false};
  cursor_.column += cells;
  if (cursor_.column >= columns) {
    cursor_.column = columns - 1;
    cursor_.wrapPending = true;
  }
  return start;
}

ScreenOperations LineEditor::insert(std::string_view key) {
  if (text_.size() + key.size() > limit_) {
    dropped_ = true;
    return {};
  }
  // The key's characters as the terminal lays them out: under a locale
  // that is not UTF-8 each byte of a UTF-8 key takes a cell of its own.
  std::optional<Place> first;
  for (std::size_t index = 0; index < key.size();) {
    const MeasuredCharacter character = terminal_.cells.measure(key, index);
    index += character.length;
    if (character.cells == 0) continue;
    const Place place = advanceOver(character.cells);
    if (!first) first = place;
  }
  // A combining mark with no character of the line before it would join
  // the prompt's last character, where no erase of the line reaches it.
  if (!first && units_.empty()) return {};
  if (!first) {
    // A combining mark: it belongs to the character before it.
    units_.back().bytes += key.size();
  } else {
    units_.push_back(Unit{key.size(), *first, cursor_.row, cursor_});
  }
  text_ += key;
  return ScreenOperations().text(key);
}

// Removes the units from `units` on, from the text and from the screen.
// A bare "\b \b" cannot go back up to the row above once the echo has
// wrapped, so the cursor goes to the start of the row, up to the row of
// the first erased character and forward to its column, blanking each row
// of erased text on the way.
ScreenOperations LineEditor::eraseTo(std::size_t units) {
  if (units >= units_.size()) return {};
  const Place target = units_[units].place;
  const int lastRow = units_.back().lastRow;
  ScreenOperations echo;
  if (terminal_.controlSequences) {
    echo.startOfRow();
    if (cursor_.row > lastRow) echo.up(cursor_.row - lastRow);
    for (int row = lastRow; row > target.row; --row)
      echo.eraseToEndOfRow().up(1);
    if (target.column > 0) echo.forward(target.column);
    echo.eraseToEndOfRow();
    echo.append(returnToEndOfText(target, units));
  } else {
    // Only on the row the cursor is on; a dumb terminal offers no way up.
    const int cells =
        cursor_.row == target.row
            ? cursor_.column + (cursor_.wrapPending ? 1 : 0) - target.column
            : cursor_.column;
    const int count = std::max(cells, 0);
    echo.back(count)
        .text(std::string(static_cast<std::size_t>(count), ' '))
        .back(count);
  }
  if (!terminal_.controlSequences) cursor_ = target;

  std::size_t erasedBytes = 0;
  for (std::size_t unit = units; unit < units_.size(); ++unit)
    erasedBytes += units_[unit].bytes;
  text_.resize(text_.size() - erasedBytes);
  units_.resize(units);
  return echo;
}

// The first erased character may stand at the start of a row only because
// the text before it filled the row above: up to its last column, with the
// wrap pending, or up to one cell short of a double-width character. The
// cursor goes back there, as if the erased text had never been typed, so
// the line end of Enter lands on the row under the text. No cursor move
// sets a pending wrap: the last character left is written again for it.
ScreenOperations LineEditor::returnToEndOfText(Place from, std::size_t units) {
  // With no text left the line's end is its start; a prompt that filled
  // its row cannot be written again from here, so the cursor stays at the
  // start of the next row.
  const Place end = units > 0 ? units_[units - 1].end : start_;
  const bool rewrite = end.wrapPending && units > 0;
  cursor_ = end.wrapPending && !rewrite ? from : end;
  if (cursor_.row == from.row && cursor_.column == from.column &&
      !cursor_.wrapPending)
    return {};
  const Place to = rewrite ? units_[units - 1].place : end;
  ScreenOperations echo;
  echo.startOfRow();
  if (from.row > to.row) echo.up(from.row - to.row);
  if (to.column > 0) echo.forward(to.column);
  if (rewrite) {
    std::size_t offset = 0;
    for (std::size_t unit = 0; unit + 1 < units; ++unit)
      offset += units_[unit].bytes;
    echo.text(std::string_view(text_).substr(offset, units_[units - 1].bytes));
  }
  return echo;
}

ScreenOperations LineEditor::finish() {
  status_ = Status::Finished;
  // Erased back to a prompt that filled its row, the cursor already stands
  // at the start of the row under it.
  if (units_.empty() && cursor_.row > start_.row) return {};
  ++cursor_.row;
  cursor_.column = 0;
  cursor_.wrapPending = false;
  return ScreenOperations().lineEnd();
}

}  // namespace tambro
