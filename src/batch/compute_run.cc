#include "batch/compute_run.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "batch/input_columns.h"
#include "batch/ordered_crew.h"
#include "batch/row_batch.h"
#include "batch/row_computation.h"
#include "batch/row_store.h"
#include "csv/csv_reader.h"
#include "csv/csv_writer.h"
#include "csv/line_message.h"
#include "csv/told_output.h"
#include "numbers/double_text.h"
#include "text/printable_text.h"

namespace tambro {
namespace {

// Output is handed to the system in blocks of about this size.
constexpr std::size_t kOutputBlock = 64 * 1024;

// Rows written out, in room made at the end for each: a row keeps what it
// takes of its room, and room that is not filled in first.
class RowBuffer {
 public:
  explicit RowBuffer(std::size_t initialRoom = 0) : buffer_(initialRoom) {}

  // At least `bytes` of room at the end.
  char* room(std::size_t bytes) {
    if (buffer_.size() - used_ < bytes) {
      // Grown by a step rather than doubled: the buffers of a crew's
      // batches stay near the size their rows take.
      constexpr std::size_t kStep = 16 * 1024;
      buffer_.reserve((used_ + bytes + kStep - 1) / kStep * kStep);
      buffer_.resize(buffer_.capacity());
    }
    return buffer_.data() + used_;
  }
  // The rows now end at `end`, within the room made.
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

  std::string_view bytes() const { return {buffer_.data(), used_}; }
  void clear() { used_ = 0; }

 private:
  std::vector<char> buffer_;
  std::size_t used_ = 0;
  std::string text_;
};

void appendHeader(std::span<const std::string_view> header,
                  const InputColumns& columns, const ComputeStreams& streams,
                  std::string* out) {
  bool first = true;
  for (const OutputField& column : columns.output()) {
    if (!first) *out += ',';
    if (column.computed)
      *out += kComputedNames[column.index];
    else
      appendShownCsvField(header[column.index], streams.outputTerminal, out,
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

// A plain line's row, written out as its fields came, at once, in the
// room it can take.
void appendPlainRow(std::span<const std::string_view> fields,
                    std::span<const OutputRun> runs, const ComputedRow& row,
                    NumberTexts& texts, RowBuffer& out) {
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
      appendShownCsvField(fields[column.index], streams.outputTerminal, out);
    } else if (column.index != static_cast<std::size_t>(Computed::Volume) ||
               row.hasVolume) {
      char text[kDoubleTextRoom];
      out->append(text,
                  texts.write(column.index, row.values[column.index], text));
    }
  }
  *out += kCsvRowEnd;
}

// Computed rows written as CSV under the run's header, with the number
// texts of one thread.
class RowWriter {
 public:
  RowWriter(const InputColumns& columns, const ComputeStreams& streams)
      : columns_(columns), streams_(streams), runs_(outputRuns(columns)) {}

  void write(std::span<const std::string_view> fields, bool plainLine,
             const ComputedRow& row, RowBuffer& out) {
    // A plain line holds no byte that needs quotes: its fields go out as
    // they came, unless the output is a terminal.
    if (plainLine && !streams_.outputTerminal) {
      appendPlainRow(fields, runs_, row, texts_, out);
    } else {
      appendRow(fields, columns_, row, streams_, texts_, &out.text());
      out.takeText();
    }
  }

 private:
  const InputColumns& columns_;
  const ComputeStreams& streams_;
  const std::vector<OutputRun> runs_;
  NumberTexts texts_;
};

// A thread computes and writes out a row in about 330 ns, where reading
// it and handing its text to the system takes the run's own thread about
// 110 ns: threads beyond three would wait on the run's, and cost memory.
constexpr std::size_t kMostThreads = 3;

// Rows handed to a thread of the crew, and what computing them gave.
struct ComputedBatch {
  RowBatch rows;
  RowBuffer output;
  std::string messages;  // the refusals, in the rows' order
};

// What one thread of the crew keeps: its writer, its own Fpv method (which
// may keep what rows share) and its rows' fields.
struct CrewThread {
  CrewThread(const InputColumns& columns, const ComputeStreams& streams,
             const RowDefaults& rowDefaults, std::unique_ptr<FpvMethod> method)
      : writer(columns, streams),
        fpvMethod(std::move(method)),
        defaults(rowDefaults) {
    if (fpvMethod) defaults.fpvMethod = fpvMethod.get();
  }
  RowWriter writer;
  std::unique_ptr<FpvMethod> fpvMethod;
  RowDefaults defaults;
  std::vector<std::string_view> fields;
};

class Run {
 public:
  Run(std::string_view name, const ComputeRequest& request,
      const ComputeStreams& streams)
      : name_(shownInMessage(name, streams.messagesTerminal)),
        request_(request),
        streams_(streams),
        output_(streams.output, streams.outputName, streams.messages),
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
    appendHeader(header, columns, streams_, &block_.text());
    block_.takeText();

    const RowDefaults defaults{request_.basePressure, request_.date,
                               request_.fpvMethod, streams_.messagesTerminal};
    std::vector<CrewThread> crewThreads = crewFor(columns, defaults);
    const bool complete = crewThreads.empty()
                              ? rowByRow(reader, columns, defaults)
                              : inBatches(reader, columns, crewThreads);
    return complete && !failed_ && !store_.anyNotStored();
  }

 private:
  // The threads that compute the rows when the machine has processors for
  // them; none when rows go one by one: when they are stored (each row's
  // store follows it), or when the Fpv method cannot be copied.
  std::vector<CrewThread> crewFor(const InputColumns& columns,
                                  const RowDefaults& defaults) const {
    const std::size_t threads = std::min(request_.threads, kMostThreads);
    std::vector<CrewThread> crew;
    if (request_.store || threads < 2) return crew;
    crew.reserve(threads);
    for (std::size_t i = 0; i < threads; ++i) {
      std::unique_ptr<FpvMethod> method;
      if (request_.fpvMethod) {
        method = request_.fpvMethod->copy();
        if (!method) return {};
      }
      crew.emplace_back(columns, streams_, defaults, std::move(method));
    }
    return crew;
  }

  // Each row computed, written and stored in turn.
  bool rowByRow(CsvReader& reader, const InputColumns& columns,
                const RowDefaults& defaults) {
    RowWriter writer(columns, streams_);
    bool outputOpen = blockWritten();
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
      writer.write(reader.fields(), reader.plainLine(), *outcome.row, block_);
      if (request_.store) store_.add(toStore(reader, columns), *outcome.row);
      outputOpen = blockWritten();
    }
    store_.flush();
    return send(block_.bytes());
  }

  // False once the output has failed, which is then told.
  bool send(std::string_view bytes) {
    if (!bytes.empty()) output_.write(bytes);
    return output_.status().ok();
  }

  // Sends the block once it is full; false once the output has failed.
  bool blockWritten() {
    if (block_.bytes().size() < kOutputBlock) return true;
    const bool open = send(block_.bytes());
    block_.clear();
    return open;
  }

  // Rows read here in batches, computed by the crew, and their output and
  // refusals written here in the rows' order.
  bool inBatches(CsvReader& reader, const InputColumns& columns,
                 std::vector<CrewThread>& crewThreads) {
    if (!send(block_.bytes())) return false;
    const std::size_t threads = crewThreads.size();
    OrderedCrew<ComputedBatch> crew(
        // A batch for each thread, and the one being read meanwhile.
        threads, threads + 1,
        [this, &columns, &crewThreads](std::size_t worker,
                                       ComputedBatch& batch) {
          computeBatch(columns, crewThreads[worker], batch);
        });

    bool outputOpen = true;
    CsvReader::Step step = CsvReader::Step::Row;
    while (outputOpen && step == CsvReader::Step::Row) {
      if (crew.full()) outputOpen = deliver(crew);
      if (!outputOpen) break;
      RowBatch& rows = crew.toFill().rows;
      rows.clear();
      while (!rows.full()) {
        step = reader.next();
        if (step != CsvReader::Step::Row) break;
        rows.add(reader);
      }
      if (rows.size() > 0) crew.hand();
    }
    while (outputOpen && !crew.empty()) outputOpen = deliver(crew);
    if (outputOpen && step == CsvReader::Step::QuoteNotEnded)
      fail(reader.lineNumber(), "a quoted field does not end");
    return outputOpen;
  }

  void computeBatch(const InputColumns& columns, CrewThread& thread,
                    ComputedBatch& batch) const {
    batch.output.clear();
    batch.messages.clear();
    for (std::size_t i = 0; i < batch.rows.size(); ++i) {
      batch.rows.fieldsOf(i, &thread.fields);
      const RowOutcome outcome =
          computeRow(thread.fields, columns, thread.defaults);
      if (!outcome.row) {
        batch.messages +=
            lineMessage(name_, batch.rows.lineNumber(i), outcome.refusal);
        continue;
      }
      thread.writer.write(thread.fields, batch.rows.plainLine(i), *outcome.row,
                          batch.output);
    }
  }

  // The oldest batch's refusals told and its rows written.
  bool deliver(OrderedCrew<ComputedBatch>& crew) {
    const ComputedBatch& batch = crew.oldestDone();
    if (!batch.messages.empty()) {
      failed_ = true;
      streams_.messages.write(batch.messages);
    }
    const bool open = send(batch.output.bytes());
    crew.release();
    return open;
  }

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
  ToldOutput output_;
  RowBuffer block_{2 * kOutputBlock};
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
  const Status opened = file.openNamedInput(request.path);
  if (!opened.ok()) {
    const std::string name =
        shownInMessage(request.path, streams.messagesTerminal);
    streams.messages.write(nameMessage(name, opened.failure().reason));
    return false;
  }
  return computeRows(file, request.path, request, streams);
}

}  // namespace tambro
