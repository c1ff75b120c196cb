// The gas data file's format, in one place for its writer and its reader.
// A file is plain text: the operator name, the well or lease name and the
// column header, then one record line per stored measurement, every line
// ended by CR LF. A record line holds the date, month first, and seven
// numbers, each under its word of the column header. Files are read back
// through the system's text reader (system/text_file_reader.h), which takes
// CR LF or a lone LF as one line end and stops at a 1Ah byte, as files
// written by other programs may have them.
#ifndef TAMBRO_DATAFILE_GAS_DATA_FILE_FORMAT_H_
#define TAMBRO_DATAFILE_GAS_DATA_FILE_FORMAT_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <limits>
#include <string>
#include <string_view>

#include "gas_measurement.h"
#include "system/data_file_store.h"

namespace tambro {

// Line 3 of every new file; the words start in columns 0, 14, 23, 33, 39,
// 46, 53 and 65, over the fields of the record lines.
inline constexpr std::string_view kColumnHeader =
    "Date          Tube     Orifice   Psia  Diff   Temp   Gravity     Mcfd";

// Every line written ends so; no end-of-file byte is written.
inline constexpr std::string_view kLineEnd = "\r\n";

// How many of a file's last bytes repairRecordTail looks at.
inline constexpr std::size_t kRecordTailLength = 2;

// What goes before a record added to the end of a file whose last bytes
// (at most kRecordTailLength of them) are `lastBytes`, so that the reader
// finds it: a closing end-of-file mark (kEndOfFileMark) is written over,
// and a last line without its line end gets kLineEnd first, or only its LF
// after a lone CR. Where the mark was all there was, nothing is put
// before the record.
TailRepair repairRecordTail(std::string_view lastBytes);

// How much of a header line is read back, its capacity: a name line holds
// the longest name the program stores and its line end, line 3 the column
// header.
inline constexpr std::size_t kNameLineCapacity = kNameFieldCapacity + 1;
inline constexpr std::size_t kColumnHeaderLineCapacity = kColumnHeader.size();

// The values of one record line, in the order of the line.
struct GasDataRecord {
  CalendarDate date;
  double tubeSize = 0;
  double orificeSize = 0;
  double absolutePressure = 0;
  double differential = 0;
  double flowingTemperature = 0;
  double specificGravity = 0;
  double flowRate = 0;
};

// The largest month, day and year that the date fields of a record hold:
// a larger number in a field is no date field.
inline constexpr std::uint32_t kLargestMonthOrDay =
    std::numeric_limits<decltype(CalendarDate::month)>::max();
inline constexpr std::uint32_t kLargestYear =
    std::numeric_limits<decltype(CalendarDate::year)>::max();

// One number of a record line: the spaces before it, the value it holds,
// and its printf field (%width.precisionf).
struct RecordNumberField {
  std::string_view gapBefore;
  double GasDataRecord::*value;
  int width;
  int precision;
};

// The seven numbers after the date, in the order of the line; the writer
// writes them from this table and the reader and the CSV export take them
// in its order. The line is the text of the format
// "%u-%u-%u    %2.0f        %5.3f   %5.0f   %3.0f    %3.0f   %5.3f     %6.0f".
inline constexpr RecordNumberField kRecordNumberFields[] = {
    {"    ", &GasDataRecord::tubeSize, 2, 0},
    {"        ", &GasDataRecord::orificeSize, 5, 3},
    {"   ", &GasDataRecord::absolutePressure, 5, 0},
    {"   ", &GasDataRecord::differential, 3, 0},
    {"    ", &GasDataRecord::flowingTemperature, 3, 0},
    {"   ", &GasDataRecord::specificGravity, 5, 3},
    {"     ", &GasDataRecord::flowRate, 6, 0},
};

// The text of each number of a record line as stored, without the spaces
// before it.
using RecordNumberTexts =
    std::array<std::string_view, std::size(kRecordNumberFields)>;

// The text of a record line, without its line end. The date is written as
// monthDayYear writes it; a value too wide for its field widens the field.
std::string formatRecordLine(const GasDataRecord& record);
// The same text appended to `line`, for a listing that gathers many.
void appendRecordLine(std::string* line, const GasDataRecord& record);

}  // namespace tambro

#endif  // TAMBRO_DATAFILE_GAS_DATA_FILE_FORMAT_H_
