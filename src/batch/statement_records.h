// A gas data file as the month's statement reads it: the names of its
// header, whether it is a gas data file at all, and then its records' dates
// and flow rates one at a time, with the lines that are no record, each
// with its line number. Memory stays the reader's, whatever the file's size.
#ifndef TAMBRO_BATCH_STATEMENT_RECORDS_H_
#define TAMBRO_BATCH_STATEMENT_RECORDS_H_

#include <cstddef>
#include <string>

#include "calendar/calendar_date.h"
#include "datafile/gas_data_file_reader.h"
#include "system/text_file_reader.h"

namespace tambro {

// The header lines as the CSV export gives the names: without their line
// ends.
struct StatementHeader {
  std::string operatorName;
  std::string wellName;
  // Its third line is the column header, once trailing spaces and tabs are
  // taken off.
  bool columnHeaderFound = false;
};

struct StatementItem {
  enum class Kind { Record, NotARecord, End };
  Kind kind = Kind::End;
  CalendarDate date;           // for a record
  double flowRateMcfd = 0;     // for a record
  std::size_t lineNumber = 0;  // from 1; for a record and for a line
};

// The header, then the items after it, read with the gas data file's
// reader.
class StatementRecords {
 public:
  explicit StatementRecords(TextReader& text) : text_(text), reader_(text) {}
  // Called first, once.
  StatementHeader readHeader();
  StatementItem next();

 private:
  TextReader& text_;
  GasDataFileReader reader_;
};

}  // namespace tambro

#endif  // TAMBRO_BATCH_STATEMENT_RECORDS_H_
