// The ECMA-48 control sequences the console writes to a terminal: the few
// it needs to blank the screen, place the cursor and erase an echo. Rows
// and columns are counted from 0 here, as the pages count them; the
// sequences themselves count from 1.
#ifndef TAMBRO_CONSOLE_ECMA48_H_
#define TAMBRO_CONSOLE_ECMA48_H_

#include <string>
#include <string_view>

namespace tambro {

// SGR reset first, so the erased screen takes the terminal's plain colours.
inline constexpr std::string_view kClearScreen = "\x1b[0m\x1b[2J";
inline constexpr std::string_view kEraseToEndOfRow = "\x1b[K";

// CUP: the cursor to a row and column of the screen.
inline std::string cursorPosition(int row, int column) {
  return "\x1b[" + std::to_string(row + 1) + ";" + std::to_string(column + 1) +
         "H";
}

// CUU and CUF: the cursor up or right by a number of cells.
inline std::string cursorUp(int rows) {
  return "\x1b[" + std::to_string(rows) + "A";
}
inline std::string cursorForward(int columns) {
  return "\x1b[" + std::to_string(columns) + "C";
}

}  // namespace tambro

#endif  // TAMBRO_CONSOLE_ECMA48_H_
