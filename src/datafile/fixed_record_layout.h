// The gas data file reader's shortcut, private to it: the seven numbers of
// a record line in the fixed layout that formatRecordLine writes when no
// number is wider than its field, told apart at once with no number read.
#ifndef TAMBRO_DATAFILE_FIXED_RECORD_LAYOUT_H_
#define TAMBRO_DATAFILE_FIXED_RECORD_LAYOUT_H_

#include <cstddef>
#include <cstdint>

#include "datafile/gas_data_file_format.h"

namespace tambro {

// The length of the numbers' stretch in the fixed layout: every gap and
// every field at its width.
inline constexpr std::size_t kFixedStretchLength = [] {
  std::size_t length = 0;
  for (const RecordNumberField& field : kRecordNumberFields)
    length += field.gapBefore.size() + static_cast<std::size_t>(field.width);
  return length;
}();

// Where the numbers' texts start within the kFixedStretchLength
// characters at `numbers`, one bit for each (bit i for the i-th character),
// when they are the numbers of a record exactly as "%W.Pf" writes them
// after their gaps, each of at most 15 digits, so that each reads as a
// double that the formatter writes as the same text; else 0.
std::uint64_t fixedLayoutStarts(const char* numbers);

// The texts of the numbers whose starts fixedLayoutStarts gave.
void fixedLayoutTexts(const char* numbers, std::uint64_t starts,
                      RecordNumberTexts* texts);

}  // namespace tambro

#endif  // TAMBRO_DATAFILE_FIXED_RECORD_LAYOUT_H_
