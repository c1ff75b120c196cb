// Where the cursor stands on a page laid out in plain text for standard
// output that is not a terminal: the row since the page began (held at the
// last row, as a terminal's scrolling holds it) and the column. Written
// text is followed a block at a time, by the last line ends in it and the
// text after them, so a listing of a million records written into a file
// is never looked at byte by byte.
#ifndef TAMBRO_CONSOLE_PLAIN_CURSOR_H_
#define TAMBRO_CONSOLE_PLAIN_CURSOR_H_

#include <string_view>

#include "text/cell_width.h"

namespace tambro {

class PlainCursor {
 public:
  explicit PlainCursor(CellWidths cells) : cells_(cells) {}

  int row() const { return row_; }
  int column() const { return column_; }
  bool atLineStart() const { return column_ == 0; }

  // Text as the dialogue writes it, "\n" line ends and all.
  void follow(std::string_view text);
  // A new page begins at the start of a line, its row 0.
  void newPage();

 private:
  int columnAfter(int column, std::string_view text) const;

  CellWidths cells_;
  int row_ = 0;
  int column_ = 0;
};

}  // namespace tambro

#endif  // TAMBRO_CONSOLE_PLAIN_CURSOR_H_
