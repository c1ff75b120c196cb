/*
 * Records screen steps in the order they are called and turns such a record into the bytes for a
 * terminal. Each builder method appends to one vector and returns the object, so calls chain;
 * terminalBytes() then walks the steps without changing them. The same record can therefore be
 * given to the page model and to the terminal, which keeps the two in agreement.
 */
#include "console/screen_operations.h"

#include "console/ecma48.h"

namespace tambro {

namespace {

using Kind = ScreenOperation::Kind;

// Fields that a kind does not use keep 0 or empty. The text is copied, so a step stays valid after
// the caller's characters are gone.
ScreenOperation step(Kind kind, int row = 0, int column = 0, int count = 0,
                     std::string_view text = {}) {
  ScreenOperation operation;
  operation.kind = kind;
  operation.row = row;
  operation.column = column;
  operation.count = count;
  operation.text = std::string(text);
  return operation;
}

}  // namespace

ScreenOperations& ScreenOperations::clearScreen() {
  steps_.push_back(step(Kind::ClearScreen));
  return *this;
}

ScreenOperations& ScreenOperations::moveTo(int row, int column) {
  steps_.push_back(step(Kind::MoveTo, row, column));
  return *this;
}

ScreenOperations& ScreenOperations::up(int rows) {
  steps_.push_back(step(Kind::Up, 0, 0, rows));
  return *this;
}

ScreenOperations& ScreenOperations::forward(int columns) {
  steps_.push_back(step(Kind::Forward, 0, 0, columns));
  return *this;
}

ScreenOperations& ScreenOperations::startOfRow() {
  steps_.push_back(step(Kind::StartOfRow));
  return *this;
}

// No step for no cell: an echo that moves nothing writes nothing.
ScreenOperations& ScreenOperations::back(int cells) {
  if (cells > 0) steps_.push_back(step(Kind::Back, 0, 0, cells));
  return *this;
}

ScreenOperations& ScreenOperations::text(std::string_view characters) {
  // Dropping empty text keeps empty() true for a record that would write nothing.
  if (!characters.empty())
    steps_.push_back(step(Kind::Text, 0, 0, 0, characters));
  return *this;
}

ScreenOperations& ScreenOperations::lineEnd() {
  steps_.push_back(step(Kind::LineEnd));
  return *this;
}

ScreenOperations& ScreenOperations::eraseToEndOfRow() {
  steps_.push_back(step(Kind::EraseToEndOfRow));
  return *this;
}

ScreenOperations& ScreenOperations::append(const ScreenOperations& more) {
  steps_.insert(steps_.end(), more.steps_.begin(), more.steps_.end());
  return *this;
}

std::string terminalBytes(const ScreenOperations& operations) {
  std::string bytes;
  for (const ScreenOperation& step : operations.steps()) {
    switch (step.kind) {
      case Kind::ClearScreen:
        bytes += kClearScreen;
        break;
      case Kind::MoveTo:
        // Steps count rows and columns from 0 and the sequence from 1: moveTo(0, 0) comes out as
        // "\x1b[1;1H".
        bytes += cursorPosition(step.row, step.column);
        break;
      case Kind::Up:
        bytes += cursorUp(step.count);
        break;
      case Kind::Forward:
        bytes += cursorForward(step.count);
        break;
      case Kind::StartOfRow:
        bytes += '\r';
        break;
      case Kind::Back:
        // One backspace for each cell; back() records counts above 0 only, so the cast gets no
        // negative number from it.
        bytes.append(static_cast<std::size_t>(step.count), '\b');
        break;
      case Kind::Text:
        bytes += step.text;
        break;
      case Kind::LineEnd:
        // A bare line feed relies on the terminal's output processing for the return to column 0.
        bytes += '\n';
        break;
      case Kind::EraseToEndOfRow:
        bytes += kEraseToEndOfRow;
        break;
    }
  }
  return bytes;
}

}  // namespace tambro
