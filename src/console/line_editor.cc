#include "console/line_editor.h"

#include <algorithm>
#include <cstdint>
#include <numeric>

#include "console/control_codes.h"
#include "console/utf8.h"

namespace tambro {
namespace {

constexpr int kLastColumn = kScreenColumns - 1;
constexpr std::uint8_t kCtrlD = 0x04;
constexpr std::uint8_t kCtrlU = 0x15;

// ECMA-48 sequences for the erase: cursor up, cursor forward, erase to the
// end of the row.
constexpr char kEraseToEndOfRow[] = "\x1b[K";
std::string cursorUp(int rows) { return "\x1b[" + std::to_string(rows) + "A"; }
std::string cursorForward(int columns) {
  return "\x1b[" + std::to_string(columns) + "C";
}

}  // namespace

void OutputColumn::advance(std::string_view text) {
  for (char c : text) {
    const auto byte = static_cast<std::uint8_t>(c);
    if (byte == '\n' || byte == '\r') {
      column = 0;
      wrapPending = false;
    } else if (byte == kBackspaceKey) {
      if (wrapPending)
        wrapPending = false;
      else if (column > 0)
        --column;
    } else if (byte == '\t') {
      if (!wrapPending) column = std::min(kLastColumn, (column / 8 + 1) * 8);
    } else if (byte < 0x20 || byte == kDeleteCode || isContinuationByte(byte)) {
      // takes no cell
    } else {
      if (wrapPending) {
        column = 0;
        wrapPending = false;
      }
      if (column == kLastColumn)
        wrapPending = true;
      else
        ++column;
    }
  }
}

void OutputColumn::moveTo(int newColumn) {
  column = std::clamp(newColumn, 0, kLastColumn);
  wrapPending = false;
}

LineEditor::LineEditor(OutputColumn start, std::size_t limit)
    : limit_(limit),
      // With the wrap pending the first character goes to the next row.
      firstCell_(start.wrapPending ? kScreenColumns : start.column),
      cursor_{0, start.column, start.wrapPending} {}

std::string LineEditor::press(std::string_view key) {
  if (status_ != Status::Editing || key.empty()) return {};
  if (key.size() == 1) {
    switch (byteAt(key, 0)) {
      case kDeleteCode:
      case kBackspaceKey:
        if (characterLengths_.empty()) return {};
        return eraseTo(characterLengths_.size() - 1);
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
  }
  if (!isText(key)) return {};
  return insert(key);
}

bool LineEditor::isText(std::string_view key) const {
  const std::uint8_t first = byteAt(key, 0);
  if (first == kEscapeKey) return false;  // cursor, function and Alt keys
  if (key.size() == 1) {
    // Bytes 80h to 9Fh on their own are C1 controls to many terminals (9Bh
    // is a CSI), so they are not echoed; A0h and above stand for themselves.
    return (first >= 0x20 && first < kDeleteCode) || first >= 0xA0;
  }
  // A well-formed UTF-8 character, unless it is one of the C1 controls
  // U+0080-U+009F. An ill-formed one (an overlong form, a surrogate, a
  // character cut short) is no text: the terminal would show it in as many
  // cells as it likes, and the echo could no longer be erased.
  if (wellFormedLength(key) != key.size()) return false;
  return !(first == 0xC2 && byteAt(key, 1) < 0xA0);
}

OutputColumn LineEditor::cursor() const {
  return OutputColumn{cursor_.column, cursor_.wrapPending};
}

LineEditor::Place LineEditor::cellOf(std::size_t index) const {
  const int cell = firstCell_ + static_cast<int>(index);
  return Place{cell / kScreenColumns, cell % kScreenColumns, false};
}

std::string LineEditor::insert(std::string_view key) {
  if (text_.size() + key.size() > limit_) {
    dropped_ = true;
    return {};
  }
  text_ += key;
  characterLengths_.push_back(key.size());
  // Each character takes one cell, as the terminal writes it.
  if (cursor_.wrapPending) {
    ++cursor_.row;
    cursor_.column = 0;
    cursor_.wrapPending = false;
  }
  if (cursor_.column == kLastColumn)
    cursor_.wrapPending = true;
  else
    ++cursor_.column;
  return std::string(key);
}

// Removes the characters from `characters` on, from the text and from the
// screen. A bare "\b \b" cannot go back up to the row above once the echo
// has wrapped, so the cursor goes to the start of the row, up to the row of
// the first erased character and forward to its column, blanking each row
// of erased text on the way.
std::string LineEditor::eraseTo(std::size_t characters) {
  const std::size_t count = characterLengths_.size();
  if (characters >= count) return {};
  const Place target = cellOf(characters);
  const int lastRow = cellOf(count - 1).row;

  std::string echo = "\r";
  if (cursor_.row > lastRow) echo += cursorUp(cursor_.row - lastRow);
  for (int row = lastRow; row > target.row; --row) {
    echo += kEraseToEndOfRow;
    echo += cursorUp(1);
  }
  if (target.column > 0) echo += cursorForward(target.column);
  echo += kEraseToEndOfRow;
  cursor_ = target;

  const std::size_t erasedBytes =
      std::accumulate(characterLengths_.begin() + characters,
                      characterLengths_.end(), std::size_t{0});
  text_.resize(text_.size() - erasedBytes);
  characterLengths_.resize(characters);
  return echo;
}

std::string LineEditor::finish() {
  status_ = Status::Finished;
  ++cursor_.row;
  cursor_.column = 0;
  cursor_.wrapPending = false;
  return "\n";
}

bool cutToField(std::string& text, std::size_t capacity) {
  if (text.size() <= capacity) return false;
  std::size_t cut = capacity;
  // When the first byte cut off continues a UTF-8 character, the whole
  // character goes, so the field never ends in a part of one.
  if (isContinuationByte(byteAt(text, capacity))) {
    for (std::size_t back = 1; back <= 3 && back <= capacity; ++back) {
      const std::uint8_t byte = byteAt(text, capacity - back);
      if (isContinuationByte(byte)) continue;
      if (capacity - back + 1 + continuationCount(byte) > capacity)
        cut = capacity - back;
      break;
    }
  }
  text.resize(cut);
  return true;
}

}  // namespace tambro
