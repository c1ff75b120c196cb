#include "batch/compute_run.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "batch/input_columns.h"
#include "batch/row_computation.h"
#include "batch/row_store.h"
#include "csv/csv_reader.h"
#include "csv/csv_writer.h"
#include "csv/line_message.h"
#include "numbers/double_text.h"
#include "text/printable_text.h"

namespace tambro {
namespace {

// Output is handed to the system in blocks of about this size.
constexpr std::size_t kOutputBlock = 64 * 1024;
constexpr std::string_view kStandardInputName = "-";

// The output in blocks; the first write that fails is told and takes
// all further output. A row is written into room made for it, of which it
// keeps what it takes: room that is not filled in first.
class BlockOutput {
 public:
  explicit BlockOutput(const ComputeStreams& streams)
      : streams_(streams), buffer_(2 * kOutputBlock) {}

  // At least `bytes` of room at the end of the block.
  char* room(std::size_t bytes) {
    if (buffer_.size() - used_ < bytes) buffer_.resize(used_ + bytes);
    return buffer_.data() + used_;
  }
  // The block now ends at `end`, within the room made.
  void usedUpTo(const char* end) {
    used_ = static_cast<std::size_t>(end - buffer_.data());
  }
  // Text made elsewhere, for the rows that are not plain.
  std::string& text() { return text_; }
  void takeText() {
    std::memcpy(room(text_.size()), text_.data(), text_.size());
    used_ += text_.size();
    text_.clear();
  }

  // Sends the block once it is full; false once the output has failed.
  bool rowWritten() {
    if (used_ >= kOutputBlock) flush();
    return !failed_;
  }
  bool flush() {
    if (!failed_ && used_ > 0) {
      streams_.output.write(std::string_view(buffer_.data(), used_));
      if (const Status status = streams_.output.status(); !status.ok()) {
        failed_ = true;
        streams_.messages.write("tambro: " + std::string(streams_.outputName) +
                                ": " + status.failure().reason + "\n");
      }
    }
    used_ = 0;
    return !failed_;
  }

 private:
  const ComputeStreams& streams_;
  std::vector<char> buffer_;
  std::size_t used_ = 0;
  std::string text_;
  bool failed_ = false;
};

// An input field as the output shows it.
void appendEchoed(std::string_view field, const ComputeStreams& streams,
                  std::string* out, FieldPlace place) {
  if (streams.outputTerminal)
    appendCsvField(
        printableText(field, *streams.outputTerminal, LineEnds::Mark), out,
        place);
  else
    appendCsvField(field, out, place);
}

void appendHeader(std::span<const std::string_view> header,
                  const InputColumns& columns, const ComputeStreams& streams,
                  std::string* out) {
  bool first = true;
  for (const OutputField& column : columns.output()) {
    if (!first) *out += ',';
    if (column.computed)
      *out += kComputedNames[column.index];
    else
      appendEchoed(header[column.index], streams, out,
                   first ? FieldPlace::TextStart : FieldPlace::Within);
    first = false;
  }
  *out += kCsvRowEnd;
}

// The shortest text that reads back as the same double, as --csv writes
// numbers, of each computed column's recent values. A table row's Fb, the
// Fpb of one base pressure, the Fg of one gravity and Y come back row after
// row, and finding a double's shortest text costs more than the rest of
// writing a row: a value met before takes its text from here.
class NumberTexts {
 public:
  // Writes at `out`, which has kDoubleTextRoom bytes of room; the end of
  // the text.
  char* write(std::size_t column, double value, char* out) {
    if (!recurs(column)) return writeDoubleText(out, value);
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    Entry& entry =
        entries_[column * kEntries + ((bits * 0x9E3779B97F4A7C15u) >> 54)];
    if (entry.bits != bits) {
      entry.bits = bits;
      entry.length = static_cast<std::uint8_t>(
          writeDoubleText(entry.text, value) - entry.text);
    }
    // The whole entry in one fixed-size copy: the room is there.
    std::memcpy(out, entry.text, sizeof entry.text);
    return out + entry.length;
  }

 private:
  // Fb, Fpb, Ftf, Fg and Y: the columns whose values recur, of the table,
  // the base pressure, the temperature, the gravity, and Y's 1. Fpv, C',
  // Fr, the flow and the volume take the pressure or the differential too,
  // and hardly ever come back.
  static constexpr std::size_t kRecurringColumns =
      static_cast<std::size_t>(Computed::Y) + 1;
  static constexpr bool recurs(std::size_t column) {
    return column < kRecurringColumns &&
           column != static_cast<std::size_t>(Computed::Fpv);
  }

  struct Entry {
    std::uint64_t bits = ~std::uint64_t{0};  // a NaN, which no value is
    char text[kDoubleTextRoom] = {};
    std::uint8_t length = 0;
  };
  static constexpr std::size_t kEntries = 1024;  // the hash's 10 bits
  std::vector<Entry> entries_ =
      std::vector<Entry>(kRecurringColumns * kEntries);
};

// The output columns as runs: input fields that follow each other in the
// input as in the output (`first` to `last`), or one computed column
// (`first`). A plain line's run of fields lies in it as one text, commas
// and all, copied at once.
struct OutputRun {
  bool computed = false;
  std::size_t first = 0;
  std::size_t last = 0;
};

std::vector<OutputRun> outputRuns(const InputColumns& columns) {
  std::vector<OutputRun> runs;
  for (const OutputField& column : columns.output()) {
    if (!column.computed && !runs.empty() && !runs.back().computed &&
        runs.back().last + 1 == column.index)
      runs.back().last = column.index;
    else
      runs.push_back({column.computed, column.index, column.index});
  }
  return runs;
}

// A plain line's row, written out as its fields came, into the block at
// once, in the room it can take.
void appendPlainRow(std::span<const std::string_view> fields,
                    std::span<const OutputRun> runs, const ComputedRow& row,
                    NumberTexts& texts, BlockOutput& out) {
  const std::size_t lineLength = static_cast<std::size_t>(
      fields.back().data() + fields.back().size() - fields.front().data());
  char* at = out.room(lineLength + runs.size() * (kDoubleTextRoom + 1) +
                      kCsvRowEnd.size());
  bool first = true;
  for (const OutputRun& run : runs) {
    if (!first) *at++ = ',';
    first = false;
    if (!run.computed) {
      const char* begin = fields[run.first].data();
      const std::size_t length = static_cast<std::size_t>(
          fields[run.last].data() + fields[run.last].size() - begin);
      std::memcpy(at, begin, length);
      at += length;
    } else if (run.first != static_cast<std::size_t>(Computed::Volume) ||
               row.hasVolume) {
      at = texts.write(run.first, row.values[run.first], at);
    }
  }
  std::memcpy(at, kCsvRowEnd.data(), kCsvRowEnd.size());
  at += kCsvRowEnd.size();
  out.usedUpTo(at);
}

// A row whose fields may need quotes, or that goes to a terminal.
void appendRow(std::span<const std::string_view> fields,
               const InputColumns& columns, const ComputedRow& row,
               const ComputeStreams& streams, NumberTexts& texts,
               std::string* out) {
  bool first = true;
  for (const OutputField& column : columns.output()) {
    if (!first) *out += ',';
    first = false;
    if (!column.computed) {
      appendEchoed(fields[column.index], streams, out, FieldPlace::Within);
    } else if (column.index != static_cast<std::size_t>(Computed::Volume) ||
               row.hasVolume) {
      char text[kDoubleTextRoom];
      out->append(text,
                  texts.write(column.index, row.values[column.index], text));
    }
  }
  *out += kCsvRowEnd;
}

class Run {
 public:
  Run(std::string_view name, const ComputeRequest& request,
      const ComputeStreams& streams)
      : name_(shownInMessage(name, streams.messagesTerminal)),
        request_(request),
        streams_(streams),
        output_(streams),
        store_(streams.messagesTerminal,
               [this](std::size_t line, const std::string& reason) {
                 tell(line, reason);
               }) {}

  bool over(ByteSource& input) {
    CsvReader reader(input);
    const CsvReader::Step headerStep = reader.next();
    if (headerStep == CsvReader::Step::QuoteNotEnded)
      return fail(reader.lineNumber(), "a quoted field does not end");
    const std::size_t headerLine =
        headerStep == CsvReader::Step::Row ? reader.lineNumber() : 1;
    const std::vector<std::string_view> header(reader.fields().begin(),
                                               reader.fields().end());
    HeaderNeeds needs;
    needs.basePressureGiven = request_.basePressure.has_value();
    needs.file = request_.store;
    if (const FpvMethod* method = request_.fpvMethod) {
      needs.methodColumns = method->columnsRead();
      needs.requiredMethodColumns = method->requiredColumns();
      needs.compressibility = method->columnsZ();
    }
    auto ofHeader = InputColumns::ofHeader(header, needs);
    if (const std::string* refusal = std::get_if<std::string>(&ofHeader))
      return fail(headerLine, *refusal);
    const InputColumns& columns = std::get<InputColumns>(ofHeader);
    appendHeader(header, columns, streams_, &output_.text());
    output_.takeText();
    const std::vector<OutputRun> runs = outputRuns(columns);

    const RowDefaults defaults{request_.basePressure, request_.date,
                               request_.fpvMethod, streams_.messagesTerminal};
    bool outputOpen = output_.rowWritten();
    while (outputOpen) {
      const CsvReader::Step step = reader.next();
      if (step == CsvReader::Step::End) break;
      if (step == CsvReader::Step::QuoteNotEnded) {
        store_.flush();
        fail(reader.lineNumber(), "a quoted field does not end");
        break;
      }
      const RowOutcome outcome = computeRow(reader.fields(), columns, defaults);
      if (!outcome.row) {
        store_.flush();
        fail(reader.lineNumber(), outcome.refusal);
        continue;
      }
      // A plain line holds no byte that needs quotes: its fields go out as
      // they came, unless the output is a terminal.
      if (reader.plainLine() && !streams_.outputTerminal) {
        appendPlainRow(reader.fields(), runs, *outcome.row, texts_, output_);
      } else {
        appendRow(reader.fields(), columns, *outcome.row, streams_, texts_,
                  &output_.text());
        output_.takeText();
      }
      if (request_.store) store_.add(toStore(reader, columns), *outcome.row);
      outputOpen = output_.rowWritten();
    }
    store_.flush();
    return output_.flush() && !failed_ && !store_.anyNotStored();
  }

 private:
  RowToStore toStore(const CsvReader& reader, const InputColumns& columns) {
    const auto fieldOf = [&](Column column) {
      const std::optional<std::size_t> field = columns.field(column);
      return field ? reader.fields()[*field] : std::string_view();
    };
    return {reader.lineNumber(), fieldOf(Column::File),
            fieldOf(Column::Operator), fieldOf(Column::Well)};
  }

  void tell(std::size_t line, std::string_view reason) {
    streams_.messages.write(lineMessage(name_, line, reason));
  }
  bool fail(std::size_t line, std::string_view reason) {
    failed_ = true;
    tell(line, reason);
    return false;
  }

  const std::string name_;
  const ComputeRequest& request_;
  const ComputeStreams& streams_;
  BlockOutput output_;
  NumberTexts texts_;
  RowStore store_;
  bool failed_ = false;
};

}  // namespace

bool computeRows(ByteSource& input, std::string_view name,
                 const ComputeRequest& request, const ComputeStreams& streams) {
  Run run(name, request, streams);
  return run.over(input);
}

bool runCompute(const ComputeRequest& request, const ComputeStreams& streams) {
  ReadOnlyFile file;
  const Status opened = request.path == kStandardInputName
                            ? file.openStandardInput()
                            : file.openAnyFile(request.path);
  if (!opened.ok()) {
    const std::string name =
        shownInMessage(request.path, streams.messagesTerminal);
    streams.messages.write("tambro: " + name + ": " + opened.failure().reason +
                           "\n");
    return false;
  }
  return computeRows(file, request.path, request, streams);
}

}  // namespace tambro
