#include "report/csv_export.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "calendar/calendar.h"
#include "calendar/date_text.h"
#include "datafile/gas_data_file_format.h"
#include "datafile/gas_data_file_reader.h"
#include "numbers/shortest_text.h"
#include "text/printable_text.h"

namespace tambro {
namespace {

constexpr std::string_view kRowEnd = "\r\n";
constexpr std::string_view kHeaderRow =
    "operator,well,date,tube_in,orifice_in,static_psia,differential_inh2o,"
    "temperature_f,gravity,flow_mcfd";
constexpr std::string_view kProgramName = "tambro";

// Output is handed to the system in blocks of about this size.
constexpr std::size_t kOutputBlock = 64 * 1024;

// RFC 4180: a field holding a comma, a double quote or a line-end byte is
// quoted, its quotes doubled; any other field stands as it is.
void appendField(std::string_view text, std::string* row) {
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
    *row += text;
    return;
  }
  *row += '"';
  for (char c : text) {
    if (c == '"') *row += '"';
    *row += c;
  }
  *row += '"';
}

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

// A name line as read, without the line end it carries.
std::string_view withoutLineEnd(std::string_view line) {
  if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
  return line;
}

// The longest row after the names: the date, a comma and a number for
// each field, and the row end.
constexpr std::size_t kLongestRowAfterNames =
    kMaxIsoDateLength + std::size(kRecordNumberFields) * (1 + kLongestNumber) +
    kRowEnd.size();

// Rows are written straight into one block of output, handed to the sink
// whenever it fills.
class RowBlock {
 public:
  RowBlock(CsvSink& sink, std::string_view names)
      : sink_(sink),
        prefix_(std::max(names.size() + kMaxIsoDateLength, kShortPrefix)),
        namesLength_(names.size()),
        block_(kOutputBlock + prefix_.size() + kLongestRowAfterNames) {
    std::copy(names.begin(), names.end(), prefix_.begin());
  }

  // A row of a record: the numbers of a line that is already the
  // formatter's text are written from their text, any others from the
  // values and digits read.
  void writeRow(GasDataFileReader& reader) {
    char* out = writePrefix(block_.data() + used_, reader.date());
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
    endRow(out);
  }

  // A text of its own, such as the header row, in the block before the rows.
  void writeText(std::string_view text) {
    std::memcpy(block_.data() + used_, text.data(), text.size());
    used_ += text.size();
  }

  void flush() {
    if (used_ > 0) sink_.write(std::string_view(block_.data(), used_));
    used_ = 0;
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

  void endRow(char* out) {
    std::memcpy(out, kRowEnd.data(), kRowEnd.size());
    used_ = static_cast<std::size_t>(out + kRowEnd.size() - block_.data());
    if (used_ >= kOutputBlock) flushWholeBlock();
  }

  // The block goes out as exactly kOutputBlock bytes, the rest of its last
  // row kept for the next: writes of whole pages, at whole pages of a file,
  // cost the system less than writes that end within a page.
  void flushWholeBlock() {
    sink_.write(std::string_view(block_.data(), kOutputBlock));
    used_ -= kOutputBlock;
    std::memmove(block_.data(), block_.data() + kOutputBlock, used_);
  }

  CsvSink& sink_;
  std::vector<char> prefix_;  // at least kShortPrefix bytes
  const std::size_t namesLength_;
  std::size_t prefixLength_ = 0;  // 0 until the first row
  CalendarDate prefixDate_;
  std::vector<char> block_;
  std::size_t used_ = 0;
};

// The output and the messages of the export. Rows are gathered into
// blocks; the first write that fails stops all further output.
class ExportSink : public CsvSink {
 public:
  ExportSink(std::string name, ByteSink& output, std::string_view outputName,
             ByteSink& messages)
      : name_(std::move(name)),
        output_(output),
        outputName_(outputName),
        messages_(messages) {}

  // A whole block goes out as it stands.
  void write(std::string_view csv) override {
    if (pending_.empty() && csv.size() >= kOutputBlock) {
      writeOut(csv);
      return;
    }
    pending_ += csv;
    if (pending_.size() >= kOutputBlock) writePending();
  }

  void skippedLine(std::size_t lineNumber) override {
    ++skipped_;
    reportError(name_ + ":" + std::to_string(lineNumber) + ": not a record");
  }

  // Fails when some CSV did not reach the output.
  [[nodiscard]] Status flush() {
    writePending();
    return output_.status();
  }

  std::size_t skipped() const { return skipped_; }

  void reportFileError(const std::string& reason) {
    reportError(name_ + ": " + reason);
  }

  void reportError(const std::string& message) {
    messages_.write(std::string(kProgramName) + ": " + message + "\n");
  }

 private:
  void writePending() {
    if (!pending_.empty()) writeOut(pending_);
    pending_.clear();
  }

  void writeOut(std::string_view csv) {
    if (outputFailed_) return;
    output_.write(csv);
    if (const Status written = output_.status(); !written) {
      outputFailed_ = true;
      reportError(std::string(outputName_) + ": " + written.failure().reason);
    }
  }

  const std::string name_;  // the file's name as the messages show it
  ByteSink& output_;
  std::string_view outputName_;
  ByteSink& messages_;
  std::string pending_;
  std::size_t skipped_ = 0;
  bool outputFailed_ = false;
};

}  // namespace

void writeCsv(GasDataFileReader& reader, CsvSink& sink,
              std::optional<CharacterSet> outputTerminal) {
  std::string operatorName;
  std::string wellName;
  std::string columnHeaderText;
  reader.readHeader(&operatorName, &wellName, &columnHeaderText);

  // The two name fields are the same on every row; they are quoted once.
  std::string names;
  for (const std::string* name : {&operatorName, &wellName}) {
    const std::string_view text = withoutLineEnd(*name);
    if (outputTerminal)
      appendField(printableText(text, *outputTerminal, LineEnds::Mark), &names);
    else
      appendField(text, &names);
    names += ',';
  }

  RowBlock rows(sink, names);
  rows.writeText(kHeaderRow);
  rows.writeText(kRowEnd);
  while (reader.next()) {
    if (reader.isRecord()) {
      rows.writeRow(reader);
      continue;
    }
    // The sink hears of the rows before the line first.
    rows.flush();
    sink.skippedLine(reader.lineNumber());
  }
  rows.flush();
}

Status exportCsvFile(const std::string& path, ByteSink& output,
                     std::string_view outputName, ByteSink& messages,
                     const CsvTerminals& terminals) {
  ExportSink sink(shownInMessage(path, terminals.messages), output, outputName,
                  messages);
  ReadOnlyFile file;
  Status opened = path == kStandardInputName ? file.openStandardInput()
                                             : file.openAnyFile(path);
  if (!opened) {
    sink.reportFileError(opened.failure().reason);
    return opened;
  }
  GasDataFileReader reader(file);
  writeCsv(reader, sink, terminals.output);
  if (Status written = sink.flush(); !written) return written;
  if (sink.skipped() > 0)
    return refusedBecause("", "lines that are not records were skipped");
  return {};
}

}  // namespace tambro
