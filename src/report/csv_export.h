// The CSV export of a gas data file: every record of the file, whatever its
// month, as one row of RFC 4180 CSV under a header row, with the file's two
// names on every row so that the files of several wells can be joined. The
// file is read with the listing's reader, one record at a time, so memory
// stays the same whatever the file's size.
#ifndef TAMBRO_REPORT_CSV_EXPORT_H_
#define TAMBRO_REPORT_CSV_EXPORT_H_

#include <cstddef>
#include <string>
#include <string_view>

#include "system/byte_sink.h"
#include "system/text_file_reader.h"

namespace tambro {

// Where the export goes: the CSV text, and word of each line of the file
// that was passed over because it does not read as a record.
class CsvSink {
 public:
  virtual ~CsvSink() = default;
  virtual void write(std::string_view csv) = 0;
  virtual void skippedLine(std::size_t lineNumber) = 0;
};

// The header row, then one row per record, each ended by CR LF.
void writeCsv(TextReader& reader, CsvSink& sink);

// What became of an export of a file.
struct CsvExportOutcome {
  bool opened = false;           // false: the file did not open
  std::size_t skippedLines = 0;  // lines that do not read as records
  bool outputComplete = true;    // false: some CSV did not reach the output
  bool complete() const {
    return opened && skippedLines == 0 && outputComplete;
  }
};

// Exports the gas data file at `path` into `output`, with a message line
// into `messages` for each line skipped, for a file that does not open and
// for an output that fails (named `outputName` there); after a failure
// nothing more goes to the output.
CsvExportOutcome exportCsvFile(const std::string& path, ByteSink& output,
                               std::string_view outputName, ByteSink& messages);

}  // namespace tambro

#endif  // TAMBRO_REPORT_CSV_EXPORT_H_
