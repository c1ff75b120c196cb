// Whether a record line is already the formatter's own text: the very bytes
// that formatRecordLine writes for the record the line reads as. Such a
// line can be listed as it stands, without reading its numbers into doubles
// and writing them out again; most lines of a file that TAMBRO stored are
// such lines.
#ifndef TAMBRO_DATAFILE_CANONICAL_RECORD_LINE_H_
#define TAMBRO_DATAFILE_CANONICAL_RECORD_LINE_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "calendar/calendar_date.h"
#include "datafile/gas_data_file_format.h"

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

// The text of each number of a line that canonicalRecordLineLength takes,
// without the spaces before it: "%W.Pf"'s text less its padding.
using RecordNumberTexts =
    std::array<std::string_view, std::size(kRecordNumberFields)>;

// canonicalRecordLineLength that also gives, for a line it takes, the text
// of each of its numbers, within `lines`.
std::size_t canonicalRecordLineLength(std::string_view lines,
                                      CalendarDate* date,
                                      RecordNumberTexts* numbers);

// The month and year of a listing as a record line's text holds them
// around the day: "3-" before it and "-1991" after it for March 1991.
class MonthText {
 public:
  MonthText(std::uint8_t month, std::uint16_t year);
  std::string_view monthAndDash() const {
    return {monthAndDash_, monthAndDashLength_};
  }
  std::string_view dashAndYear() const {
    return {dashAndYear_, dashAndYearLength_};
  }

 private:
  char monthAndDash_[4] = {};  // "255-"
  std::size_t monthAndDashLength_ = 0;
  char dashAndYear_[6] = {};  // "-65535"
  std::size_t dashAndYearLength_ = 0;
};

// canonicalRecordLineLength for a listing of one month: the same length
// when the line's record is of `month`'s month and year, else 0. A line of
// the formatter writes its month and year without a leading zero, as
// MonthText does, so their text decides without reading them as numbers.
std::size_t canonicalRecordLineLengthIn(std::string_view lines,
                                        const MonthText& month);

}  // namespace tambro

#endif  // TAMBRO_DATAFILE_CANONICAL_RECORD_LINE_H_
