// Line editing for a terminal in non-canonical mode: turns the decoded keys
// of one typed line into the text of the line and the screen operations
// that echo it, with Backspace, Ctrl-U and Enter, and erases correctly also
// where the echo has wrapped past the terminal's last column onto the next
// rows. It counts cells, not bytes: double-width characters take two,
// combining marks none. Pure: it writes nothing and reads nothing, it only
// knows where the line started on the screen and how wide the terminal is.
#ifndef TAMBRO_CONSOLE_LINE_EDITOR_H_
#define TAMBRO_CONSOLE_LINE_EDITOR_H_

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "console/key_decoder.h"
#include "console/screen_operations.h"
#include "text/cell_width.h"

namespace tambro {

// The width of the page the dialogue lays out; a wider window is welcome.
inline constexpr int kScreenColumns = 80;

// Where the next character written to the screen lands on its row, as a
// terminal with deferred wrap keeps it: a character written in the last
// column leaves the cursor there with the wrap pending, and the next
// character goes to the start of the following row.
struct OutputColumn {
  int column = 0;            // 0 to the last column
  bool wrapPending = false;  // the last column was just written
};

// What the line editor must know of the terminal it echoes on.
struct EchoTerminal {
  int columns = kScreenColumns;  // where the terminal wraps
  CellWidths cells = CellWidths(true);
  // False on a terminal that takes no control sequences: the erase is then
  // written as Backspace, space, Backspace.
  bool controlSequences = true;
};

// A typed line is held up to this many bytes; what is typed beyond it is
// neither echoed nor kept.
inline constexpr std::size_t kTypedLineLimit = 64 * 1024;

class LineEditor {
 public:
  enum class Status { Editing, Finished, EndOfInput };

  explicit LineEditor(OutputColumn start, EchoTerminal terminal = {},
                      std::size_t limit = kTypedLineLimit);

  // Takes one key as the key decoder decided it and gives the screen
  // operations that echo it. A key that types a printable character stores its
  // bytes; Backspace removes the last character with the combining marks on it,
  // Ctrl-U the whole line; Enter (0Dh or 0Ah) finishes the line, echoed as
  // "\n"; Ctrl-D on an empty line is the end of input; cursor, function
  // and Alt keys and other control characters are ignored.
  ScreenOperations press(const KeyPress& key);

  // The same line as if it had been typed from `start` on `terminal`: for
  // a screen painted again, maybe at another width. `echo` gets the
  // operations that show it.
  LineEditor retypedAt(OutputColumn start, const EchoTerminal& terminal,
                       ScreenOperations& echo) const;

  Status status() const { return status_; }
  // The line as typed so far, without its line end.
  const std::string& text() const { return text_; }
  // True when keys were typed past the limit and dropped.
  bool dropped() const { return dropped_; }
  // Where the echo has left the cursor.
  OutputColumn cursor() const;

 private:
  // A cell, relative to the row the line started on.
  struct Place {
    int row = 0;
    int column = 0;
    bool wrapPending = false;
  };
  // What Backspace takes away at once: a character and the marks on it.
  struct Unit {
    std::size_t bytes = 0;
    Place place;  // its first cell
    int lastRow;  // the row of its last cell
    Place end;    // the cursor after it
  };

  bool isText(std::string_view key) const;
  ScreenOperations insert(std::string_view key);
  // Moves the cursor over one character of `cells` cells; gives the cell it
  // starts in.
  Place advanceOver(int cells);
  ScreenOperations eraseTo(std::size_t units);
  // Brings the cursor from the first erased cell back to where the text
  // left ends, when that is not the same place.
  ScreenOperations returnToEndOfText(Place from, std::size_t units);
  ScreenOperations finish();

  EchoTerminal terminal_;
  std::size_t limit_;
  Place start_;  // where the line begins, after the prompt
  Place cursor_;
  std::string text_;
  std::vector<Unit> units_;
  Status status_ = Status::Editing;
  bool dropped_ = false;
};

}  // namespace tambro

#endif  // TAMBRO_CONSOLE_LINE_EDITOR_H_
