// Line editing for a terminal in non-canonical mode: turns the keys of one
// typed line into the text of the line and the bytes that echo it, with
// Backspace, Ctrl-U and Enter, and erases correctly also where the echo has
// wrapped past the last column onto the next rows. Pure: it writes nothing
// and reads nothing, it only knows where the line started on the screen.
#ifndef TAMBRO_CONSOLE_LINE_EDITOR_H_
#define TAMBRO_CONSOLE_LINE_EDITOR_H_

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tambro {

inline constexpr int kScreenColumns = 80;

// The column where the next character written to the screen lands, as a
// terminal with deferred wrap keeps it: a character written in the last
// column leaves the cursor there with the wrap pending, and the next
// character goes to the start of the following row.
struct OutputColumn {
  int column = 0;            // 0 to 79
  bool wrapPending = false;  // the last column was just written

  // Follows plain text as the terminal shows it with output processing on:
  // "\n" and "\r" go to column 0, Backspace and Tab move, other control
  // bytes and UTF-8 continuation bytes take no cell, every other byte one.
  void advance(std::string_view text);
  void moveTo(int newColumn);
};

// A typed line is held up to this many bytes; what is typed beyond it is
// neither echoed nor kept.
inline constexpr std::size_t kTypedLineLimit = 64 * 1024;

class LineEditor {
 public:
  enum class Status { Editing, Finished, EndOfInput };

  explicit LineEditor(OutputColumn start, std::size_t limit = kTypedLineLimit);

  // Takes one key, as the key decoder groups the bytes (one byte, a UTF-8
  // character, or a whole escape sequence), and gives the bytes that echo
  // it. Printable characters are stored; Backspace (7Fh or 08h) removes the
  // last character, Ctrl-U the whole line; Enter (0Dh or 0Ah) finishes the
  // line, echoed as "\n"; Ctrl-D on an empty line is the end of input;
  // escape sequences and other control characters are ignored.
  std::string press(std::string_view key);

  Status status() const { return status_; }
  // The line as typed so far, without its line end.
  const std::string& text() const { return text_; }
  // True when keys were typed past the limit and dropped.
  bool dropped() const { return dropped_; }
  // Where the echo has left the cursor.
  OutputColumn cursor() const;

 private:
  // Where the cursor stands, relative to the row the line started on.
  struct Place {
    int row = 0;
    int column = 0;
    bool wrapPending = false;
  };

  bool isText(std::string_view key) const;
  std::string insert(std::string_view key);
  std::string eraseTo(std::size_t characters);
  std::string finish();
  // The cell of the character at `index` (0 for the first of the line).
  Place cellOf(std::size_t index) const;

  std::size_t limit_;
  int firstCell_;  // the first character's cell, counted from the start row
  Place cursor_;
  std::string text_;
  std::vector<std::size_t> characterLengths_;  // bytes of each character
  Status status_ = Status::Editing;
  bool dropped_ = false;
};

// Cuts `text` to at most `capacity` bytes, at the end of a whole UTF-8
// character; true when anything was cut.
bool cutToField(std::string& text, std::size_t capacity);

}  // namespace tambro

#endif  // TAMBRO_CONSOLE_LINE_EDITOR_H_
