// Writing RFC 4180 CSV: fields joined by commas, each row ended by CR LF,
// a field quoted (its quotes doubled) only where a reader needs it, so
// that every row reads back as the fields it was written from.
#ifndef TAMBRO_CSV_CSV_WRITER_H_
#define TAMBRO_CSV_CSV_WRITER_H_

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "text/character_set.h"

namespace tambro {

inline constexpr std::string_view kCsvRowEnd = "\r\n";

// Where a field stands: the first field of a text is also quoted when it
// begins with a UTF-8 byte order mark, which a reader would pass over.
enum class FieldPlace { Within, TextStart };

// Appends `field`, quoted when it holds a comma, a double quote, a CR or
// an LF.
void appendCsvField(std::string_view field, std::string* out,
                    FieldPlace place = FieldPlace::Within);

// Appends `field` as appendCsvField does, shown first by the rule for
// outside text when it goes to a terminal of `terminal`, so that no byte of
// it acts on the terminal; byte for byte into a file or a pipe.
void appendShownCsvField(std::string_view field,
                         std::optional<CharacterSet> terminal, std::string* out,
                         FieldPlace place = FieldPlace::Within);

// Appends the fields as one row and its CR LF. A row of one empty field is
// written as "", since an empty line is no row.
void appendCsvRow(std::span<const std::string_view> fields, std::string* out,
                  FieldPlace place = FieldPlace::Within);

}  // namespace tambro

#endif  // TAMBRO_CSV_CSV_WRITER_H_
