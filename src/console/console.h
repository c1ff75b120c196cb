// The screen and keyboard as the dialogue sees them: pages, cursor placement,
// a centred title, one key without echo, one typed line, and the formatted
// reads of unsigned numbers that share the standard-input buffer with lines.
// The terminal and the test fake implement the device hooks; everything the
// dialogue relies on about the buffer lives here, once.
#ifndef TAMBRO_CONSOLE_CONSOLE_H_
#define TAMBRO_CONSOLE_CONSOLE_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "system/byte_sink.h"
#include "text/character_set.h"

namespace tambro {

// A line as the user typed it, cut to the caller's field.
struct TypedLine {
  std::string text;         // at most the field's capacity, no line end
  bool overflowed = false;  // more was typed than the field holds; the rest
                            // of the line was thrown away
};

// Standard input has ended (a script ran out, or Ctrl-D on an empty line).
// Raised from the reads; the program then ends with a failure status.
struct EndOfInput {};

// Its writes are text for the standard output stream, with "\n" line ends.
class ConsoleScreen : public ByteSink {
 public:
  ConsoleScreen() = default;
  ConsoleScreen(const ConsoleScreen&) = delete;
  ConsoleScreen& operator=(const ConsoleScreen&) = delete;
  virtual ~ConsoleScreen() = default;

  // Text for the standard error stream; whatever standard output holds goes
  // out first, so the line lands after the text written before it.
  virtual void writeError(std::string_view text) = 0;

  // Blanks the whole screen; the cursor stays where it is.
  virtual void clearScreen() = 0;
  virtual void homeCursor() = 0;
  // Row 0..24 from the top, column 0..79 from the left.
  virtual void moveCursor(std::uint8_t row, std::uint8_t column) = 0;
  // Every page starts on a blank screen with the cursor top left.
  void newPage();
  // Writes (78 - length) / 2 spaces, then the text; no line end.
  void printCentred(std::string_view text);

  // The character set the terminal and the printer take text in.
  virtual CharacterSet characterSet() const = 0;
  // The columns a page may use: the window's, never fewer than the page's
  // own 80.
  virtual int columns() const = 0;

  // One key at once, not echoed. Cursor and function keys give 0 and then,
  // at the next call, their PC scan code.
  virtual std::uint8_t waitKey() = 0;

  // One whole line, echoed, without its line end. Takes the rest of a line
  // that a formatted read left in the buffer before it reads a new one.
  TypedLine readLine(std::size_t capacity);

  // Formatted read of an unsigned decimal number of at most maxDigits
  // digits, like scanf's "%2u": white space and empty lines are skipped
  // (waiting for more lines as needed), then up to maxDigits digits are
  // taken. Nothing is taken and nullopt given when the text there does not
  // begin with a digit. What follows stays in the buffer for the next read.
  std::optional<unsigned> readUnsigned(int maxDigits);

  // Writes out pending output and throws away what the standard-input
  // buffer still holds. Keys waiting for waitKey stay.
  void flushAll();

 protected:
  // A fresh line from the keyboard or the script, cut to capacity.
  virtual TypedLine readDeviceLine(std::size_t capacity) = 0;
  virtual void flushOutput() = 0;

 private:
  // The rest of a line that a formatted read consumed in part, line end
  // included; never more than one line.
  std::string pendingInput_;
};

}  // namespace tambro

#endif  // TAMBRO_CONSOLE_CONSOLE_H_
