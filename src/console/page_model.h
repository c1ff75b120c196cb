// What the current page shows on a terminal, cell by cell: the grid that
// the console's writes since the last blanking produced, scrolling
// included, and the cursor, so that the page can be painted again after
// the terminal lost it (the program was stopped and continued, the window
// was resized). It follows the text and the few control sequences the
// console itself sends, with the terminal's output processing ("\n" is CR
// LF) and deferred wrap at the last column.
#ifndef TAMBRO_CONSOLE_PAGE_MODEL_H_
#define TAMBRO_CONSOLE_PAGE_MODEL_H_

#include <string>
#include <string_view>
#include <vector>

#include "text/cell_width.h"

namespace tambro {

class PageModel {
 public:
  static constexpr int kRows = 25;

  struct Cursor {
    int row = 0;
    int column = 0;
    bool wrapPending = false;  // the last column was just written
  };

  // `columns` at least 80: the page's own width, or the window's when wider.
  PageModel(int columns, CellWidths cells);

  int columns() const { return columns_; }
  const Cursor& cursor() const { return cursor_; }

  // Takes bytes as the terminal receives them: printable characters,
  // "\n", "\r", "\b", "\t", and the sequences CUP (ESC [ r ; c H), ED 2
  // (ESC [ 2 J), EL (ESC [ K), CUU, CUF, CHA and SGR; other controls and
  // sequences change nothing. A sequence cut between two writes is
  // completed by the next one.
  void write(std::string_view bytes);

  // A new width: cells past it are cut, new ones are blank.
  void resize(int columns);

  // The text of a row as the terminal shows it, trailing blanks left out.
  std::string rowText(int row) const;

  // Bytes that blank the screen and paint the page again with the cursor
  // where it was, for a terminal with output processing. Rows are joined by
  // line ends and the cursor placed relative
  // to the last row written, so a window of 24 rows scrolls the page up by
  // one exactly as the first painting did.
  std::string repaint() const;

 private:
  struct Cell {
    std::string text;       // empty: blank
    bool wideTail = false;  // the right half of a double-width character
  };
  using Row = std::vector<Cell>;

  void writeText(std::string_view bytes, std::size_t& index);
  void putCharacter(std::string_view character, int cells);
  void lineFeed();
  void clearAll();
  void eraseToEndOfRow();
  // Handles the sequence at `index` (an ESC); false when it is not all
  // there yet.
  bool controlSequence(std::string_view bytes, std::size_t& index);
  // Skips to just after the 26th line end from the end of `bytes` when
  // everything before it would have scrolled off the page anyway.
  std::size_t scrolledOffPrefix(std::string_view bytes);
  int lastUsedRow() const;

  int columns_;
  CellWidths cells_;
  std::vector<Row> rows_;
  Cursor cursor_;
  std::string partial_;  // a sequence begun at the end of the last write
};

}  // namespace tambro

#endif  // TAMBRO_CONSOLE_PAGE_MODEL_H_
