// The CSV export of a gas data file: every record, whatever its month, as a
// row of RFC 4180 CSV with the file's two names on it, so that the files of
// several wells can be joined. Memory stays the same for any file size.
#ifndef TAMBRO_REPORT_CSV_EXPORT_H_
#define TAMBRO_REPORT_CSV_EXPORT_H_

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "datafile/gas_data_file_reader.h"
#include "system/byte_sink.h"
#include "system/text_file_reader.h"
#include "text/character_set.h"

namespace tambro {

// Where text from outside goes to a terminal, in its character set: there
// it is shown by the listing's rule for header lines, so that no byte of
// it acts on the terminal. Into a file or a pipe it stays byte for byte.
struct CsvTerminals {
  std::optional<CharacterSet> output;    // the rows' names
  std::optional<CharacterSet> messages;  // the file name in a message
};

// The header row, then one row per record, each ended by CR LF, into `csv`.
// Each line that does not read as a record is told in `messages`
// ("tambro: NAME:N: not a record", NAME being `shownName`); gives how many.
std::size_t writeCsv(GasDataFileReader& reader, ByteSink& csv,
                     ByteSink& messages, std::string_view shownName,
                     std::optional<CharacterSet> outputTerminal = std::nullopt);

// Exports the gas data file at `path` ("-": standard input) into `output`,
// with a message line into `messages` for each line skipped
// ("tambro: NAME:N: not a record"), for a file that does not open and for
// an output that fails (named `outputName` there); after a failure nothing
// more goes to the output. Goes through only when every line was exported:
// fails with the open, with the output's write, or for the lines skipped.
[[nodiscard]] Status exportCsvFile(const std::string& path, ByteSink& output,
                                   std::string_view outputName,
                                   ByteSink& messages,
                                   const CsvTerminals& terminals = {});

}  // namespace tambro

#endif  // TAMBRO_REPORT_CSV_EXPORT_H_
