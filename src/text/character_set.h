// The character set of the user's terminal and printer, as the C library's
// LC_CTYPE names it: UTF-8, or one of the 8-bit sets of a terminal that
// takes every byte as a character or a control of its own.
#ifndef TAMBRO_TEXT_CHARACTER_SET_H_
#define TAMBRO_TEXT_CHARACTER_SET_H_

namespace tambro {

enum class CharacterSet { Utf8, EightBit };

// The character set of the current LC_CTYPE; the program sets that from the
// environment at start.
CharacterSet characterSetOfLocale();

}  // namespace tambro

#endif  // TAMBRO_TEXT_CHARACTER_SET_H_
