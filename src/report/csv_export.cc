#include "report/csv_export.h"

#include <charconv>
#include <string>

#include "report/date_text.h"
#include "report/gas_data_file_format.h"
#include "report/gas_data_file_reader.h"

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

// The shortest text that reads back to the same double, so no digit of
// the file's value is lost or invented.
void appendNumber(double value, std::string* row) {
  char text[64];
  const auto result = std::to_chars(text, text + sizeof text, value);
  row->append(text, result.ptr);
}

// A name line as read, without the line end it carries.
std::string_view withoutLineEnd(std::string_view line) {
  if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
  return line;
}

std::string csvRow(std::string_view names, const GasDataRecord& record) {
  std::string row(names);
  appendIsoDate(&row, record.date);
  for (const RecordNumberField& field : kRecordNumberFields) {
    row += ',';
    appendNumber(record.*field.value, &row);
  }
  row += kRowEnd;
  return row;
}

// The output and the messages of the export. Rows are gathered into
// blocks; the first write that fails stops all further output.
class ExportSink : public CsvSink {
 public:
  ExportSink(const std::string& path, ByteSink& output,
             std::string_view outputName, ByteSink& messages)
      : path_(path),
        output_(output),
        outputName_(outputName),
        messages_(messages) {}

  void write(std::string_view csv) override {
    pending_ += csv;
    if (pending_.size() >= kOutputBlock) flush();
  }

  void skippedLine(std::size_t lineNumber) override {
    ++skipped_;
    reportError(path_ + ": line " + std::to_string(lineNumber) +
                ": not a record");
  }

  // False when some output did not reach the output.
  bool flush() {
    if (!outputFailed_ && !pending_.empty()) {
      if (const std::optional<SystemFailure> failure =
              output_.write(pending_)) {
        outputFailed_ = true;
        reportError(std::string(outputName_) + ": " + failure->reason);
      }
    }
    pending_.clear();
    return !outputFailed_;
  }

  std::size_t skipped() const { return skipped_; }

  void reportError(const std::string& message) {
    messages_.write(std::string(kProgramName) + ": " + message + "\n");
  }

 private:
  const std::string& path_;
  ByteSink& output_;
  std::string_view outputName_;
  ByteSink& messages_;
  std::string pending_;
  std::size_t skipped_ = 0;
  bool outputFailed_ = false;
};

}  // namespace

void writeCsv(TextReader& reader, CsvSink& sink) {
  std::string operatorName;
  std::string wellName;
  std::string columnHeaderText;
  readHeaderLines(reader, &operatorName, &wellName, &columnHeaderText);

  // The two name fields are the same on every row; they are quoted once.
  std::string names;
  appendField(withoutLineEnd(operatorName), &names);
  names += ',';
  appendField(withoutLineEnd(wellName), &names);
  names += ',';

  sink.write(std::string(kHeaderRow) + std::string(kRowEnd));
  GasDataRecord record;
  std::size_t line = 0;
  for (;;) {
    switch (readRecordStep(reader, &record, &line)) {
      case RecordStep::Record:
        sink.write(csvRow(names, record));
        break;
      case RecordStep::NotARecord:
        sink.skippedLine(line);
        break;
      case RecordStep::End:
        return;
    }
  }
}

CsvExportOutcome exportCsvFile(const std::string& path, ByteSink& output,
                               std::string_view outputName,
                               ByteSink& messages) {
  ExportSink sink(path, output, outputName, messages);
  CsvExportOutcome outcome;
  ReadOnlyFile file;
  if (const std::optional<SystemFailure> failure = file.open(path)) {
    sink.reportError(path + ": " + failure->reason);
    return outcome;
  }
  outcome.opened = true;
  TextReader reader(file);
  writeCsv(reader, sink);
  outcome.outputComplete = sink.flush();
  outcome.skippedLines = sink.skipped();
  return outcome;
}

}  // namespace tambro
