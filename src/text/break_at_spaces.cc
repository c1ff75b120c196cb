#include "text/break_at_spaces.h"

namespace tambro {
namespace {

// The rows being built and the cells the last one takes.
class Rows {
 public:
  Rows(int width, CellWidths cells) : width_(width), cells_(cells) {}

  int cellsOf(std::string_view word) const {
    int total = 0;
    for (std::size_t i = 0; i < word.size();) {
      const MeasuredCharacter c = cells_.measure(word, i);
      total += c.cells;
      i += c.length;
    }
    return total;
  }

  bool empty() const { return used_ == 0; }
  bool fits(int cells) const { return used_ + cells <= width_; }

  void newRow() {
    rows_.emplace_back();
    used_ = 0;
  }

  void add(std::string_view text, int cells) {
    rows_.back() += text;
    used_ += cells;
  }

  // A word too wide for any row, character by character: each that would
  // pass the row's end starts the next row.
  void addBroken(std::string_view word) {
    for (std::size_t i = 0; i < word.size();) {
      const MeasuredCharacter c = cells_.measure(word, i);
      if (!fits(c.cells) && used_ > 0) newRow();
      add(word.substr(i, c.length), c.cells);
      i += c.length;
    }
  }

  std::vector<std::string> take() { return std::move(rows_); }

 private:
  int width_;
  CellWidths cells_;
  std::vector<std::string> rows_{std::string()};
  int used_ = 0;
};

}  // namespace

std::vector<std::string> breakAtSpaces(std::string_view text, int width,
                                       CellWidths cells, LongWord longWord) {
  Rows rows(width, cells);
  while (!text.empty()) {
    std::size_t end = text.find(' ');
    if (end == std::string_view::npos) end = text.size();
    const std::string_view word = text.substr(0, end);
    const int wordCells = rows.cellsOf(word);
    const bool broken =
        longWord == LongWord::BrokenAtRowEnd && wordCells > width;
    if (!rows.empty()) {
      // A broken word starts on this row when a character of it fits.
      const int needed = broken ? cells.measure(word, 0).cells : wordCells;
      if (rows.fits(1 + needed)) {
        rows.add(" ", 1);
      } else {
        rows.newRow();
      }
    }
    if (broken) {
      rows.addBroken(word);
    } else {
      rows.add(word, wordCells);
    }
    text.remove_prefix(end < text.size() ? end + 1 : end);
  }
  return rows.take();
}

}  // namespace tambro
