// What the current page shows on a terminal, cell by cell: the grid that
// the console's operations since the last blanking produced, scrolling
// included, and the cursor, so that the page can be painted again after
// the terminal lost it (the program was stopped and continued, the window
// was resized). The console tells it what it does; it follows that as a
// terminal with output processing ("\n" is CR LF) and deferred wrap at the
// last column does, and reads no byte the console sends.
#ifndef TAMBRO_CONSOLE_PAGE_MODEL_H_
#define TAMBRO_CONSOLE_PAGE_MODEL_H_

#include <string>
#include <string_view>
#include <vector>

#include "console/screen_operations.h"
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

  // Follows what the console did, step by step.
  void follow(const ScreenOperations& operations);
  void follow(const ScreenOperation& step);

  // The steps on their own. Text is printable characters only.
  void clear();
  void moveTo(int row, int column);
  void up(int rows);
  void forward(int columns);
  void startOfRow();
  void back();
  void tab();
  void text(std::string_view characters);
  void lineEnd();
  void eraseToEndOfRow();

  // A new width: cells past it are cut, new ones are blank.
  void resize(int columns);

  // The text of a row as the terminal shows it, trailing blanks left out.
  std::string rowText(int row) const;

  // The operations that blank the screen and paint the page again with
  // the cursor where it was. Rows are joined by line ends and the cursor
  // placed relative to the last row written, so a window of 24 rows
  // scrolls the page up by one exactly as the first painting did.
  ScreenOperations repaint() const;

 private:
  struct Cell {
    std::string text;       // empty: blank
    bool wideTail = false;  // the right half of a double-width character
  };
  using Row = std::vector<Cell>;

  void putCharacter(std::string_view character, int cells);
  void lineFeed();  // down a row, scrolling at the bottom
  int lastUsedRow() const;

  int columns_;
  CellWidths cells_;
  std::vector<Row> rows_;
  Cursor cursor_;
};

}  // namespace tambro

#endif  // TAMBRO_CONSOLE_PAGE_MODEL_H_
