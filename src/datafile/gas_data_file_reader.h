// Reading a gas data file back, in the format of gas_data_file_format.h:
// its three header lines, then the file one item at a time, each a record or
// a line that is not one. A record is read with the conversions
// "%u-%u-%u %f %f %f %f %f %f %f", so a line that storeRecord wrote reads
// back to the very values it shows, but a record stands on one line and its
// date fields must fit their widths. Whatever the file holds, reading ends:
// a line that does not read as a whole record is passed over from the place
// where it failed, and no place of the file is read twice. Memory stays the
// same whatever the file's size.
#ifndef TAMBRO_DATAFILE_GAS_DATA_FILE_READER_H_
#define TAMBRO_DATAFILE_GAS_DATA_FILE_READER_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include "calendar/calendar_date.h"
#include "calendar/date_text.h"
#include "datafile/gas_data_file_format.h"
#include "numbers/shortest_text.h"
#include "system/text_file_reader.h"

namespace tambro {

// The digits that a number of a record was read from, for a caller that
// writes it out again: `exact` where the number was a plain decimal of
// digits below kShortestExactLimit, whose writeShortest text is then the
// shortest text of the value read.
struct RecordNumberDigits {
  DecimalDigits digits;
  bool exact = false;
};
using RecordDigits =
    std::array<RecordNumberDigits, std::size(kRecordNumberFields)>;

// The reader of one gas data file. Its use:
//
//   GasDataFileReader reader(file);
//   reader.readHeader(&operatorName, &wellName, &columnHeaderText);
//   while (reader.next())
//     if (reader.isRecord()) ... reader.date(), reader.values() ...
//
// What it gives of an item stays valid until the next call of next().
class GasDataFileReader {
 public:
  explicit GasDataFileReader(ByteSource& source);
  // Over a text reader of the caller's, who may look at the text between
  // the header and the records itself.
  explicit GasDataFileReader(TextReader& text);
  GasDataFileReader(const GasDataFileReader&) = delete;
  GasDataFileReader& operator=(const GasDataFileReader&) = delete;

  // Lines 1 to 3, with the capacities kNameLineCapacity and
  // kColumnHeaderLineCapacity: each read is of the next line, at most its
  // capacity of it, its line end ('\n') included when it fits; the rest of
  // a longer line is left for the next read. At the end of the text nothing
  // is read and the field keeps its value. True when all three reads ended
  // within the text (at a line end or a full capacity), so the text that
  // follows is read as records. Called first, once.
  bool readHeader(std::string* operatorName, std::string* wellName,
                  std::string* columnHeaderText);

  // Moves to the next item, passing over blank lines: a record, or a line
  // that does not read as one, which is passed over. A line that ends
  // before the tenth number, and a month or day over 255, a year over 65535
  // or a negative date field, is no record. False at the end of the file.
  bool next();

  // The item next() moved to: a record, or a line that is not one.
  bool isRecord() const { return isRecord_; }
  // The line (from 1) on which the record or the failed attempt began.
  std::size_t lineNumber() const { return lineNumber_; }

  // The rest is a record's.
  const CalendarDate& date() const { return date_; }
  // The values, the date among them.
  const GasDataRecord& values();
  // The digits each number was read from.
  const RecordDigits& digits();
  // The record's text as stored, from its first character to its last
  // number's last, without the line end; and the text of each number in it.
  // Both are empty for a record on a line far longer than any record line,
  // which is read through without being held.
  std::string_view text() const { return text_; }
  const RecordNumberTexts& numberTexts();
  // Whether text() is formatRecordLine's text of values(), and the line
  // ends after it: what a listing shows of the record is then text() as it
  // stands. A line that the formatter wrote but with a number wider than
  // its field may be said not to be; it then shows the same once formatted.
  bool isFormatted() const { return isFormatted_; }

 private:
  void readInBlock(std::string_view lines);
  void readFromStream();
  void readValues();
  void readFormattedTexts();

  std::optional<TextReader> ownText_;
  TextReader& reader_;
  bool isRecord_ = false;
  std::size_t lineNumber_ = 0;
  CalendarDate date_;
  std::string_view text_;
  RecordNumberTexts numberTexts_;
  bool isFormatted_ = false;
  // A formatted record's numbers are read, and their texts found, only
  // when asked for: where they start is kept till then.
  std::uint64_t formattedStarts_ = 0;
  bool textsFound_ = false;
  bool valuesRead_ = false;
  GasDataRecord values_;
  RecordDigits digits_;
  // The date text of the last formatted record, and its date: the next
  // line that starts with it, as the lines of one day do, has that date.
  char lastDateText_[kMaxMonthDayYearLength] = {};
  std::size_t lastDateLength_ = 0;
  CalendarDate lastDate_;
};

// Whether a file that begins with `beginning` (raw bytes, as stored) has
// its whole header in them: a record added right after them is then read
// as a record, not as part of the header. A 1Ah in them ends the text
// early, as it ends every reading of the file.
bool headerEndsWithin(std::string_view beginning);

// Whether a third header line, as readHeader reads it, is the column header
// once its line end and its trailing spaces and tabs are taken off: what
// tells a gas data file from any other file of three lines or more.
bool isColumnHeaderText(std::string_view columnHeaderText);
// Whether the third header line read from `text` is the column header:
// the field `columnHeaderText` holds up to the column header's length of
// the line, and what the line holds beyond it, still in `text`, must be
// spaces and tabs too.
bool isColumnHeaderLine(std::string_view columnHeaderText, TextReader& text);
// isColumnHeaderLine of the third header line of a file that begins with
// `beginning`.
bool columnHeaderIsThirdLine(std::string_view beginning);

// A header line as readHeader gives it, without the line end it carries.
std::string_view withoutLineEnd(std::string_view line);

}  // namespace tambro

#endif  // TAMBRO_DATAFILE_GAS_DATA_FILE_READER_H_
