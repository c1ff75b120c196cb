#include "report/csv_export.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "calendar/calendar.h"
#include "calendar/date_text.h"
#include "csv/csv_writer.h"
#include "csv/line_message.h"
#include "csv/told_output.h"
#include "datafile/gas_data_file_format.h"
#include "datafile/gas_data_file_reader.h"
#include "numbers/shortest_text.h"
#include "system/block_writer.h"
#include "text/printable_text.h"

namespace tambro {
namespace {

constexpr std::string_view kHeaderRow =
    "operator,well,date,tube_in,orifice_in,static_psia,differential_inh2o,"
    "temperature_f,gravity,flow_mcfd";

// Room for the shortest text of any double ("-2.2250738585072014e-308").
constexpr std::size_t kLongestNumber = 24;
static_assert(kLongestNumber >= kMaxShortestLength);

// The shortest text that reads back to the same double, so no digit of
// the file's value is lost or invented: from the digits read where they
// give it exactly, else from the double.
char* writeNumber(char* out, double value, const RecordNumberDigits& read) {
  if (read.exact) return writeShortest(out, read.digits);
  return std::to_chars(out, out + kLongestNumber, value).ptr;
}

// The longest row after the names: the date, a comma and a number for
// each field, and the row end.
constexpr std::size_t kLongestRowAfterNames =
    kMaxIsoDateLength + std::size(kRecordNumberFields) * (1 + kLongestNumber) +
    kCsvRowEnd.size();

// Rows are composed straight into the writer's block.
class CsvRows {
 public:
  CsvRows(BlockWriter& out, std::string_view names)
      : out_(out),
        prefix_(std::max(names.size() + kMaxIsoDateLength, kShortPrefix)),
        namesLength_(names.size()),
        longestRow_(prefix_.size() + kLongestRowAfterNames) {
    std::copy(names.begin(), names.end(), prefix_.begin());
  }

  // A row of a record: the numbers of a line that is already the
  // formatter's text are written from their text, any others from the
  // values and digits read.
  void writeRow(GasDataFileReader& reader) {
    char* out = writePrefix(out_.reserve(longestRow_), reader.date());
    if (reader.isFormatted()) {
      for (const std::string_view number : reader.numberTexts()) {
        *out++ = ',';
        out = writeShortestOfFixed(out, number);
      }
    } else {
      const GasDataRecord& record = reader.values();
      const RecordDigits& digits = reader.digits();
      for (std::size_t i = 0; i < std::size(kRecordNumberFields); ++i) {
        *out++ = ',';
        out = writeNumber(out, record.*kRecordNumberFields[i].value, digits[i]);
      }
    }
    std::memcpy(out, kCsvRowEnd.data(), kCsvRowEnd.size());
    out_.commit(out + kCsvRowEnd.size());
  }

 private:
  static constexpr std::size_t kShortPrefix = 64;

  // The names and the date, the same on every row of a day: written once a
  // day, and on every row copied. A short prefix, as most are, goes in one
  // copy of fixed size; the numbers overwrite what is copied past it.
  char* writePrefix(char* out, const CalendarDate& date) {
    if (prefixLength_ == 0 || date.day != prefixDate_.day ||
        date.month != prefixDate_.month || date.year != prefixDate_.year) {
      prefixLength_ = static_cast<std::size_t>(
          writeIsoDate(prefix_.data() + namesLength_, date) - prefix_.data());
      prefixDate_ = date;
    }
    if (prefixLength_ <= kShortPrefix)
      std::memcpy(out, prefix_.data(), kShortPrefix);
    else
      std::memcpy(out, prefix_.data(), prefixLength_);
    return out + prefixLength_;
  }

  BlockWriter& out_;
  std::vector<char> prefix_;  // at least kShortPrefix bytes
  const std::size_t namesLength_;
  const std::size_t longestRow_;
  std::size_t prefixLength_ = 0;  // 0 until the first row
  CalendarDate prefixDate_;
};

}  // namespace

std::size_t writeCsv(GasDataFileReader& reader, ByteSink& csv,
                     ByteSink& messages, std::string_view shownName,
                     std::optional<CharacterSet> outputTerminal) {
  std::string operatorName;
  std::string wellName;
  std::string columnHeaderText;
  reader.readHeader(&operatorName, &wellName, &columnHeaderText);

  // The two name fields are the same on every row; they are quoted once.
  std::string names;
  for (const std::string* name : {&operatorName, &wellName}) {
    appendShownCsvField(withoutLineEnd(*name), outputTerminal, &names);
    names += ',';
  }

  BlockWriter out(csv);
  out.write(kHeaderRow);
  out.write(kCsvRowEnd);
  CsvRows rows(out, names);
  std::size_t skipped = 0;
  while (reader.next()) {
    if (reader.isRecord()) {
      rows.writeRow(reader);
      continue;
    }
    ++skipped;
    messages.write(lineMessage(shownName, reader.lineNumber(), "not a record"));
  }
  out.flush();
  return skipped;
}

Status exportCsvFile(const std::string& path, ByteSink& output,
                     std::string_view outputName, ByteSink& messages,
                     const CsvTerminals& terminals) {
  const std::string shownName = shownInMessage(path, terminals.messages);
  ReadOnlyFile file;
  Status opened = file.openNamedInput(path);
  if (!opened) {
    messages.write(nameMessage(shownName, opened.failure().reason));
    return opened;
  }
  GasDataFileReader reader(file);
  ToldOutput csv(output, outputName, messages);
  const std::size_t skipped =
      writeCsv(reader, csv, messages, shownName, terminals.output);
  if (Status written = csv.status(); !written) return written;
  if (skipped > 0)
    return refusedBecause("", "lines that are not records were skipped");
  return {};
}

}  // namespace tambro
