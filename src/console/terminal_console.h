// The console on the program's real standard streams: on a terminal, keys
// decoded, lines edited and pages drawn by ECMA-48 from a page model that
// survives a resize; elsewhere (a pipe, a file, TERM=dumb) pages laid out
// in plain text, so a scripted run gives a transcript whose rows stay apart.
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
#include "console/page_model.h"
#include "console/plain_cursor.h"
#include "system/block_writer.h"
#include "text/cell_width.h"

namespace tambro {

// The window a page needs; 24 rows are let through, the 25th scrolls.
inline constexpr int kLeastWindowRows = 24;

class TerminalConsole : public ConsoleScreen {
 public:
  TerminalConsole();
  // Writes out pending output and restores the mode; a terminal whose
  // cursor stands after text on its line gets a line end, so the shell's
  // prompt that follows starts a line of its own.
  ~TerminalConsole() override;

  void write(std::string_view text) override;
  void writeError(std::string_view text) override;
  void clearScreen() override;
  void homeCursor() override;
  void moveCursor(std::uint8_t row, std::uint8_t column) override;
  std::uint8_t waitKey() override;
  CharacterSet characterSet() const override { return characterSet_; }
  int columns() const override {
    return page_ ? page_->columns() : kScreenColumns;
  }

 protected:
  TypedLine readDeviceLine(std::size_t capacity) override;
  void flushOutput() override;

 private:
  struct WindowSize {
    int columns = kScreenColumns;
    int rows = PageModel::kRows;
  };

  void setKeyboardMode();
  void restoreKeyboardMode();

  // Standard output as the screen's writes reach it: the signal guard
  // hears of each write, which a signal may cut short anywhere.
  class ScreenSink : public ByteSink {
   public:
    explicit ScreenSink(TerminalConsole& console) : console_(console) {}
    void write(std::string_view bytes) override;
    void writeBoth(std::string_view first, std::string_view second) override;

   private:
    TerminalConsole& console_;
  };

  // Output. Screen text is gathered until the program waits; the page
  // model is told the text as it is written, and the screen operations as
  // they are drawn.
  // The page model, or the plain cursor, follows text on its way out.
  void followWritten(std::string_view text);
  void draw(const ScreenOperations& operations);
  bool drawsWithSequences() const { return page_ && controlSequences_; }
  // Pages without control sequences: on a terminal that takes none, and
  // on a pipe or a file.
  struct PlainPosition {
    int row = 0;
    int column = 0;
    bool atLineStart = true;
  };
  PlainPosition plainPosition() const;
  void newPlainPage();
  void movePlainCursor(int row, int column);
  // Tells the signal guard whether the cursor, as the output written so
  // far left it, stands at the start of a line.
  void noteLineStart() const;

  // The window and the repaint, done inside the waits.
  WindowSize windowSize() const;
  static bool tooSmall(const WindowSize& size);
  void serviceScreen();
  void waitForLargeWindow();
  void repaintPage();
  EchoTerminal echoTerminal() const;

  // Input. Every read of a byte waits on the keyboard and on the screen's
  // events together, so a repaint never waits for a key.
  bool readInputByte(char& byte);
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
  bool controlSequences_ = false;  // the terminal's TERM takes them
  bool modeSet_ = false;
  termios savedMode_{};
  termios activeMode_{};
  CellWidths cells_;
  WindowSize window_;

  ScreenSink screen_{*this};
  BlockWriter output_;
  // The page as it stands, while standard output is a terminal; the
  // cursor of the plain layout, while it is not.
  std::optional<PageModel> page_;
  std::optional<PlainCursor> plainCursor_;

  // The line being typed, while one is: the page as it was when the line
  // began, and its editor, so a repaint can type the line again.
  LineEditor* typedLine_ = nullptr;
  std::optional<PageModel> pageBeforeLine_;

  // Typed lines are echoed on the keyboard's own terminal when standard
  // output is not one.
  OutputColumn keyboardEchoColumn_;

  std::string keyQueue_;  // bytes read, not yet taken as keys
  bool inputEnded_ = false;
  std::optional<std::uint8_t> pendingScanCode_;
};

}  // namespace tambro

#endif  // TAMBRO_CONSOLE_TERMINAL_CONSOLE_H_
