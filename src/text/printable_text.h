// Text from outside the program (a data file's lines, another program's
// message, a typed name), made safe to show: no byte of it may act on what
// shows it as a control. Every C0 control and DEL shows as "?", the line
// end too where the text must stay on its row. On a terminal or a printer
// the C1 controls of its character set show as "?" as well: under UTF-8
// the characters U+0080 to U+009F, with each byte that is not part of a
// well-formed character and each format character (below); under an 8-bit
// character set the bytes 80h to 9Fh, while A0h to FFh stay.
#ifndef TAMBRO_TEXT_PRINTABLE_TEXT_H_
#define TAMBRO_TEXT_PRINTABLE_TEXT_H_

#include <optional>
#include <string>
#include <string_view>

#include "text/character_set.h"

namespace tambro {

enum class LineEnds {
  Keep,  // a header line shown with its own
  Mark,  // a text that stands on one row
};

// Unicode's format characters (General Category Cf: the bidirectional
// controls, the zero-width characters, the byte order mark, the tags, ...)
// and the line and paragraph separators, U+2028 and U+2029. No control,
// but a terminal that applies them reorders, hides or breaks the text
// around them, so that a page would not show what a file holds.
bool isFormatCharacter(char32_t codePoint);

// `set` is the character set of the terminal or the printer the text is
// shown on. Without one (a print job's title, which the spooler keeps as
// given) only the controls that every character set shares are marked, and
// every byte above 7Fh stays.
std::string printableText(std::string_view text,
                          std::optional<CharacterSet> set,
                          LineEnds lineEnds = LineEnds::Keep);

// A text from outside (an argument, a file's name) as a message quotes it:
// by the rule above on one row when the message goes to a terminal of
// `terminal`, byte for byte into a file or a pipe (no terminal), where a
// script may need the exact name back.
std::string shownInMessage(std::string_view text,
                           std::optional<CharacterSet> terminal);
// The same between single quotes, as a message quotes a name or a field.
std::string quotedInMessage(std::string_view text,
                            std::optional<CharacterSet> terminal);

// True when the bytes of one typed character show as themselves on a
// terminal of `set`: a single byte or a well-formed UTF-8 character that
// printableText leaves as it is. An ill-formed character (an overlong
// form, a surrogate, one cut short) is none: a terminal would show it in
// as many cells as it likes.
bool showsAsItself(std::string_view character, CharacterSet set);

}  // namespace tambro

#endif  // TAMBRO_TEXT_PRINTABLE_TEXT_H_
