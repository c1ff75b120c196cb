// The console on the program's real standard streams. On a terminal it
// keeps the keyboard in non-canonical mode without echo for the whole run,
// decodes cursor and function keys to PC key codes, echoes and edits typed
// lines itself and drives the screen with ECMA-48 sequences; the terminal
// gets its mode back on every way out. On a pipe or a file it reads bytes
// and lines plainly and writes no control sequences, so a scripted run
// gives a plain-text transcript.
#ifndef TAMBRO_CONSOLE_TERMINAL_CONSOLE_H_
#define TAMBRO_CONSOLE_TERMINAL_CONSOLE_H_

#include "console/console.h"

namespace tambro {

class TerminalConsole : public ConsoleScreen {
 public:
  TerminalConsole();
  ~TerminalConsole() override;  // writes out pending output, restores the mode

  void write(std::string_view text) override;
  void writeError(std::string_view text) override;
  void clearScreen() override;
  void homeCursor() override;
  void moveCursor(std::uint8_t row, std::uint8_t column) override;
  std::uint8_t waitKey() override;

 protected:
  TypedLine readDeviceLine(std::size_t capacity) override;
  void flushOutput() override;
};

}  // namespace tambro

#endif  // TAMBRO_CONSOLE_TERMINAL_CONSOLE_H_
