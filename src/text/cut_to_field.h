// The one cut of a text to a field of so many bytes, or of so many cells
// of a table's column: at the end of a whole UTF-8 character, so a field
// never ends in a part of one. Used for typed lines, the names a print
// job's title takes and the names in a statement's columns.
#ifndef TAMBRO_TEXT_CUT_TO_FIELD_H_
#define TAMBRO_TEXT_CUT_TO_FIELD_H_

#include <cstddef>
#include <string>
#include <string_view>

#include "text/cell_width.h"

namespace tambro {

// Cuts `text` to at most `capacity` bytes; true when anything was cut.
// When the cut would fall inside a character (a lead byte and the
// continuation bytes it calls for), the whole character goes. Bytes that
// are no part of such a character are cut as bytes.
bool cutToField(std::string& text, std::size_t capacity);

// `text` (printable, as printableText leaves it) cut to its characters that
// fit in `cells` cells, then padded with spaces to exactly `cells` cells:
// a wide character that would cross the column's edge goes whole.
std::string cutToCells(std::string_view text, int cells,
                       const CellWidths& widths);

}  // namespace tambro

#endif  // TAMBRO_TEXT_CUT_TO_FIELD_H_
