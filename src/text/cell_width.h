// How many cells of the terminal a character takes, as the terminal counts
// them under the user's LC_CTYPE: double-width characters two, combining
// marks none, the rest one. The echo, Backspace and the page model count
// cells with this, not bytes.
#ifndef TAMBRO_TEXT_CELL_WIDTH_H_
#define TAMBRO_TEXT_CELL_WIDTH_H_

#include <cstddef>
#include <string_view>

namespace tambro {

// One character of a text: its bytes and its cells.
struct MeasuredCharacter {
  std::size_t length = 1;  // bytes
  int cells = 1;           // 0, 1 or 2
};

class CellWidths {
 public:
  // Under a UTF-8 LC_CTYPE, characters are UTF-8 and wcwidth measures
  // them; under any other, every byte is a character of one cell, since
  // wcwidth there knows no character above 7Fh.
  explicit CellWidths(bool utf8) : utf8_(utf8) {}

  bool utf8() const { return utf8_; }

  // The character that begins at `index` of `text`, which must be a
  // printable byte (20h to 7Eh) or a byte above 7Fh. A byte that begins no
  // well-formed UTF-8 character is one character of one cell: the terminal
  // shows a replacement for it.
  MeasuredCharacter measure(std::string_view text, std::size_t index) const;

 private:
  bool utf8_;
};

}  // namespace tambro

#endif  // TAMBRO_TEXT_CELL_WIDTH_H_
