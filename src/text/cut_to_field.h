// The one cut of a text to a field of so many bytes: at the end of a whole
// UTF-8 character, so a field never ends in a part of one. Used for typed
// lines and for the names a print job's title takes.
#ifndef TAMBRO_TEXT_CUT_TO_FIELD_H_
#define TAMBRO_TEXT_CUT_TO_FIELD_H_

#include <cstddef>
#include <string>

namespace tambro {

// Cuts `text` to at most `capacity` bytes; true when anything was cut.
// When the cut would fall inside a character (a lead byte and the
// continuation bytes it calls for), the whole character goes. Bytes that
// are no part of such a character are cut as bytes.
bool cutToField(std::string& text, std::size_t capacity);

}  // namespace tambro

#endif  // TAMBRO_TEXT_CUT_TO_FIELD_H_
