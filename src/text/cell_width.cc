#include "text/cell_width.h"

#include <cwchar>

#include "text/control_codes.h"
#include "text/utf8.h"

namespace tambro {

MeasuredCharacter CellWidths::measure(std::string_view text,
                                      std::size_t index) const {
  if (!utf8_ || byteAt(text, index) < 0x80) return {1, 1};
  const DecodedCharacter decoded = decodeUtf8(text.substr(index));
  if (decoded.length == 0) return {1, 1};
  const int width = wcwidth(static_cast<wchar_t>(decoded.codePoint));
  // wcwidth knows no width for a character outside its tables; terminals
  // give such a character one cell.
  return {decoded.length, width < 0 ? 1 : width};
}

}  // namespace tambro
