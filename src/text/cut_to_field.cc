#include "text/cut_to_field.h"

#include <cstdint>

#include "text/control_codes.h"
#include "text/utf8.h"

namespace tambro {

bool cutToField(std::string& text, std::size_t capacity) {
  if (text.size() <= capacity) return false;
  std::size_t cut = capacity;
  // When the first byte cut off continues a character, its lead byte is at
  // most three bytes back; the character goes with it when it reaches past
  // the field.
  if (isContinuationByte(byteAt(text, capacity))) {
    for (std::size_t back = 1; back <= 3 && back <= capacity; ++back) {
      const std::uint8_t byte = byteAt(text, capacity - back);
      if (isContinuationByte(byte)) continue;
      if (capacity - back + 1 + continuationCount(byte) > capacity)
        cut = capacity - back;
      break;
    }
  }
  text.resize(cut);
  return true;
}

std::string cutToCells(std::string_view text, int cells,
                       const CellWidths& widths) {
  std::string cut;
  int used = 0;
  for (std::size_t index = 0; index < text.size();) {
    const MeasuredCharacter character = widths.measure(text, index);
    if (used + character.cells > cells) break;
    cut.append(text.substr(index, character.length));
    used += character.cells;
    index += character.length;
  }
  cut.append(static_cast<std::size_t>(cells - used), ' ');
  return cut;
}

}  // namespace tambro
