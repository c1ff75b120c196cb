// The console on the program's real standard streams. On a terminal it
// keeps the keyboard in non-canonical mode without echo for the whole run,
// decodes cursor and function keys to PC key codes, echoes and edits typed
// lines itself and drives the screen with ECMA-48 sequences; the terminal
// gets its mode back on every way out. On a pipe or a file it reads bytes
// and lines plainly and writes no control sequences, so a scripted run
// gives a plain-text transcript.
#ifndef TAMBRO_CONSOLE_TERMINAL_CONSOLE_H_
#define TAMBRO_CONSOLE_TERMINAL_CONSOLE_H_

#include <termios.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "console/console.h"
#include "console/key_decoder.h"
#include "console/line_editor.h"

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
  CharacterSet characterSet() const override { return characterSet_; }

 protected:
  TypedLine readDeviceLine(std::size_t capacity) override;
  void flushOutput() override;

 private:
  // An output file descriptor with what is still to be written to it and
  // the column its cursor stands in.
  struct Output {
    int fd = -1;
    std::string pending;
    OutputColumn column;
  };

  // One key read from the keyboard, with the bytes the terminal sent for it.
  struct KeyPress {
    DecodedKey key;
    std::string bytes;
  };

  void setKeyboardMode();
  void restoreKeyboardMode();
  void flush(Output& output);
  void flushEverything();
  // Typed lines are echoed where the user types them: on the screen when
  // standard output is the terminal, else on the keyboard's own terminal.
  Output& echoOutput();

  std::uint8_t waitTerminalKey();
  std::uint8_t waitPlainByte();
  TypedLine readTerminalLine(std::size_t capacity);
  TypedLine readPlainLine(std::size_t capacity);

  KeyPress nextKeyPress();
  // Reads one more byte from standard input into the key queue; false when
  // input has ended.
  bool readKeyboardByte();

  CharacterSet characterSet_;
  bool inputIsTerminal_ = false;
  bool outputIsTerminal_ = false;
  bool modeSet_ = false;
  termios savedMode_{};
  termios activeMode_{};
  Output screen_;
  Output keyboardEcho_;   // used when only standard input is a tty
  std::string keyQueue_;  // bytes read, not yet taken as keys
  bool inputEnded_ = false;
  std::optional<std::uint8_t> pendingScanCode_;
};

}  // namespace tambro

#endif  // TAMBRO_CONSOLE_TERMINAL_CONSOLE_H_
