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
        names_(std::max(names.size(), kShortNames)),
        namesLength_(names.size()),
        block_(kOutputBlock + names_.size() + kLongestRowAfterNames) {
    std::copy(names.begin(), names.end(), names_.begin());
  }

  void writeRow(const GasDataRecord& record, const RecordDigits& digits) {
    char* out = writeNames(block_.data() + used_);
    out = writeIsoDate(out, record.date);
    for (std::size_t i = 0; i < std::size(kRecordNumberFields); ++i) {
      *out++ = ',';
      out = writeNumber(out, record.*kRecordNumberFields[i].value, digits[i]);
    }
    endRow(out);
  }

  // A row of a line that is already the formatter's text, its numbers
  // written from their text.
  void writeRow(const CalendarDate& date, const RecordNumberTexts& numbers) {
    char* out = writeNames(block_.data() + used_);
    out = writeIsoDate(out, date);
    for (const std::string_view number : numbers) {
      *out++ = ',';
      out = writeShortestOfFixed(out, number);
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
  static constexpr std::size_t kShortNames = 32;

  // Short names, as most are, go in one copy of fixed size; the date
  // overwrites what is copied past them.
  char* writeNames(char* out) const {
    if (namesLength_ <= kShortNames)
      std::memcpy(out, names_.data(), kShortNames);
    else
      std::memcpy(out, names_.data(), namesLength_);
    return out + namesLength_;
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
  std::vector<char> names_;  // at least kShortNames bytes
  const std::size_t namesLength_;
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

void writeCsv(TextReader& reader, CsvSink& sink,
              std::optional<CharacterSet> outputTerminal) {
  std::string operatorName;
  std::string wellName;
  std::string columnHeaderText;
  readHeaderLines(reader, &operatorName, &wellName, &columnHeaderText);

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
  ExportedRecord exported;
  std::size_t line = 0;
  for (;;) {
    switch (readExportedRecordStep(reader, &exported, &line)) {
      case RecordStep::Record:
        if (exported.textsGiven)
          rows.writeRow(exported.record.date, exported.texts);
        else
          rows.writeRow(exported.record, exported.digits);
        break;
      case RecordStep::NotARecord:
        // The sink hears of the rows before the line first.
        rows.flush();
        sink.skippedLine(line);
        break;
      case RecordStep::End:
        rows.flush();
        return;
    }
  }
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
  TextReader reader(file);
  writeCsv(reader, sink, terminals.output);
  if (Status written = sink.flush(); !written) return written;
  if (sink.skipped() > 0)
    return refusedBecause("", "lines that are not records were skipped");
  return {};
}

}  // namespace tambro
