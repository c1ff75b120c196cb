// What the console does to the screen, step by step: blank it, move the
// cursor, write characters, end a line, erase. The page model follows
// these steps and the terminal is told them as the ECMA-48 sequences of
// ecma48.h, so nothing the console sends has to be read back. Rows and
// columns count from 0.
#ifndef TAMBRO_CONSOLE_SCREEN_OPERATIONS_H_
#define TAMBRO_CONSOLE_SCREEN_OPERATIONS_H_

#include <string>
#include <string_view>
#include <vector>

namespace tambro {

struct ScreenOperation {
  enum class Kind {
    ClearScreen,      // blank, in the terminal's plain colours; the cursor
                      // stays
    MoveTo,           // the cursor to `row`, `column`
    Up,               // the cursor up `count` rows
    Forward,          // the cursor right `count` cells
    StartOfRow,       // carriage return
    Back,             // the cursor left one cell, `count` times
    Text,             // printable characters, no control among them
    LineEnd,          // "\n": CR LF through the terminal's output processing
    EraseToEndOfRow,  // from the cursor on; the cursor stays
  };
  Kind kind = Kind::Text;
  int row = 0;
  int column = 0;
  int count = 0;
  std::string text;
};

// Steps in the order they are done.
class ScreenOperations {
 public:
  ScreenOperations& clearScreen();
  ScreenOperations& moveTo(int row, int column);
  ScreenOperations& up(int rows);
  ScreenOperations& forward(int columns);
  ScreenOperations& startOfRow();
  ScreenOperations& back(int cells);
  ScreenOperations& text(std::string_view characters);
  ScreenOperations& lineEnd();
  ScreenOperations& eraseToEndOfRow();
  ScreenOperations& append(const ScreenOperations& more);

  bool empty() const { return steps_.empty(); }
  const std::vector<ScreenOperation>& steps() const { return steps_; }

 private:
  std::vector<ScreenOperation> steps_;
};

// The bytes that do the steps on a terminal with output processing.
std::string terminalBytes(const ScreenOperations& operations);

}  // namespace tambro

#endif  // TAMBRO_CONSOLE_SCREEN_OPERATIONS_H_
