// Text from a file, made safe to show on the terminal and the printer: no
// byte of it may act on them as a control. Line ends stay; every other C0
// control, DEL and every C1 control shows as "?". Under UTF-8 the C1
// controls are the characters U+0080 to U+009F, and each byte that is not
// part of a well-formed character shows as "?" too; under an 8-bit
// character set they are the bytes 80h to 9Fh, and A0h to FFh stay.
#ifndef TAMBRO_CONSOLE_PRINTABLE_TEXT_H_
#define TAMBRO_CONSOLE_PRINTABLE_TEXT_H_

#include <string>
#include <string_view>

#include "console/character_set.h"

namespace tambro {

std::string printableText(std::string_view text, CharacterSet set);

}  // namespace tambro

#endif  // TAMBRO_CONSOLE_PRINTABLE_TEXT_H_
