// Reading a gas data file back, in the format of gas_data_file_format.h: its
// three header lines and then its record lines, over a text reader. A record
// is read with the conversions "%u-%u-%u %f %f %f %f %f %f %f", so a line
// that storeMeasurement wrote reads back to the very values it shows, but a
// record stands on one line and its date fields must fit their widths.
// Whatever the file holds, reading ends: a line that does not read as a
// whole record is dropped from the place where it failed, and no place of
// the file is read twice.
#ifndef TAMBRO_DATAFILE_GAS_DATA_FILE_READER_H_
#define TAMBRO_DATAFILE_GAS_DATA_FILE_READER_H_

#include <array>
#include <cstddef>
#include <iterator>
#include <string>
#include <string_view>

#include "datafile/canonical_record_line.h"
#include "datafile/gas_data_file_format.h"
#include "numbers/shortest_text.h"
#include "system/text_file_reader.h"

namespace tambro {

// Lines 1 to 3 of a data file, with the capacities kNameLineCapacity and
// kColumnHeaderLineCapacity: each read is of the next line, at most its
// capacity of it, its line end ('\n') included when it fits; the rest of a
// longer line is left for the next read. At the end of the text nothing is
// read and the field keeps its value. True when all three reads ended
// within the text (at a line end or a full capacity), so the text that
// follows is read as records.
bool readHeaderLines(TextReader& reader, std::string* operatorName,
                     std::string* wellName, std::string* columnHeaderText);

// Whether a file that begins with `beginning` (raw bytes, as stored) has
// its whole header in them: a record added right after them is then read
// as a record, not as part of the header. A 1Ah in them ends the text
// early, as it ends every reading of the file.
bool headerEndsWithin(std::string_view beginning);

// Whether the third header line of a file that begins with `beginning`, as
// readHeaderLines reads it, is the column header once its line end and
// its trailing spaces and tabs are taken off: what tells a gas data file
// from any other file of three lines or more.
bool columnHeaderIsThirdLine(std::string_view beginning);

// What one step through the record lines found.
enum class RecordStep {
  Record,      // the next record, read into `record`
  NotARecord,  // a line that does not read as one; reading moved past it
  End,         // the end of the file; `record` is unchanged
};

// Reads up to the next record or over the next line that is not one, for
// callers that report such lines; blank lines before it are skipped. A
// line that ends before the tenth number, and a month or day over 255, a
// year over 65535 or a negative date field, is no record. `*line` is set
// to the number of the line (from 1) on which the record or the failed
// attempt began.
RecordStep readRecordStep(TextReader& reader, GasDataRecord* record,
                          std::size_t* line);

// The digits that each number of a record was read from, for a caller that
// writes the numbers out again: `exact` where the number was a plain
// decimal of digits below kShortestExactLimit, whose writeShortest text is
// then the shortest text of the value read.
struct RecordNumberDigits {
  DecimalDigits digits;
  bool exact = false;
};
using RecordDigits =
    std::array<RecordNumberDigits, std::size(kRecordNumberFields)>;

// readRecordStep that also gives, for a record, the digits of its numbers.
RecordStep readRecordStep(TextReader& reader, GasDataRecord* record,
                          RecordDigits* digits, std::size_t* line);

// A record as the CSV export takes it: a line that is already the
// formatter's text (canonicalRecordLineLength) gives the text of its
// numbers, valid until the next read, and only its date is read; any other
// record gives its values and their digits as read.
struct ExportedRecord {
  GasDataRecord record;  // only the date, when the texts are given
  bool textsGiven = false;
  RecordNumberTexts texts;
  RecordDigits digits;
};

// readRecordStep for the CSV export: the same steps and line numbers, the
// record as ExportedRecord gives it.
RecordStep readExportedRecordStep(TextReader& reader, ExportedRecord* exported,
                                  std::size_t* line);

// Reads the next whole record into `record`, passing over the lines that
// are not records as readRecordStep does. False at the end of the file;
// `record` is then unchanged.
bool readRecord(TextReader& reader, GasDataRecord* record);

// The next record for a listing, read as readRecord reads it, except that a
// line whose text is already formatRecordLine's for its record
// (canonicalRecordLineLength) is not read into doubles: `*storedLine` is then
// that line, its line end ('\n') included, valid until the next read, and
// only the date of `record` is set. For any other record `*storedLine` is
// empty and `record` holds the values read. Either way the listing shows
// the same bytes.
bool readListedRecord(TextReader& reader, GasDataRecord* record,
                      std::string_view* storedLine);

// The lines from the reader's place on that readListedRecord would give one
// after another as stored lines of records of `month`'s month and year,
// taken all at once: as many as the block at hand holds, line ends
// included, valid until the next read. Empty when the next line is no such
// line; readListedRecord then reads it.
std::string_view readListedRun(TextReader& reader, const MonthText& month);

}  // namespace tambro

#endif  // TAMBRO_DATAFILE_GAS_DATA_FILE_READER_H_
