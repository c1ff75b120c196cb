// Whether a record line is already the formatter's own text: the very bytes
// that formatRecordLine writes for the record the line reads as. Such a
// line can be listed as it stands, without reading its numbers into doubles
// and writing them out again; most lines of a file that TAMBRO stored are
// such lines.
#ifndef TAMBRO_REPORT_CANONICAL_RECORD_LINE_H_
#define TAMBRO_REPORT_CANONICAL_RECORD_LINE_H_

#include <cstddef>
#include <string_view>

#include "calendar_date.h"

namespace tambro {

// The length of the first line of `lines`, its line end ('\n') included,
// when that line holds exactly what formatRecordLine writes for the record
// it reads as; `*date` is then that record's date, read from the text.
// Otherwise 0, and `*date` is unchanged. `lines` ends with a line end.
//
// The test is strict rather than complete: every field in its printf form
// (the gap, the padding to its width, its decimals, no '+' and no leading
// zero), and each number of at most 15 digits, few enough that its double
// rounds back to the same digits. A line that fails it may still be the
// formatter's text; it is then simply formatted.
std::size_t canonicalRecordLineLength(std::string_view lines,
                                      CalendarDate* date);

}  // namespace tambro

#endif  // TAMBRO_REPORT_CANONICAL_RECORD_LINE_H_
