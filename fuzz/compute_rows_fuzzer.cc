// Fuzzes the CSV reader and the batch computation with whole files of
// readings: any bytes, quotes, line ends, numbers of any text. The reader
// must give the same rows, on the same lines, whether the file comes in one
// read or a byte at a time. Every row the computation writes must read back
// as CSV with the header's number of fields, its input fields as they came
// and its computed fields as the numbers the row computation gives; on a
// terminal, no byte of the output but a row's CR LF may be a control. The
// rows are computed with each Fpv method: with AGA-8 any analysis (numbers
// of any size, sums at the edges, all zero, one component alone) gives a
// result or a refusal, and a row computed by a method that has seen the
// rows before it gives the same bits as one computed on its own.
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "batch/aga8_fpv_method.h"
#include "batch/compute_run.h"
#include "batch/input_columns.h"
#include "batch/row_computation.h"
#include "csv/csv_reader.h"
#include "fuzz_check.h"
#include "numbers/field_number.h"
#include "system/byte_sink.h"
#include "testing/memory_source.h"

namespace {

using tambro::CsvReader;

struct Row {
  std::size_t line;
  std::vector<std::string> fields;
  bool operator==(const Row&) const = default;
};

struct Rows {
  std::vector<Row> rows;
  CsvReader::Step end;
};

Rows readRows(const std::string& bytes, std::size_t chunk) {
  tambro::MemorySource source(bytes, chunk);
  CsvReader reader(source);
  Rows read;
  for (;;) {
    read.end = reader.next();
    if (read.end != CsvReader::Step::Row) return read;
    Row row{reader.lineNumber(), {}};
    for (const std::string_view field : reader.fields())
      row.fields.emplace_back(field);
    read.rows.push_back(std::move(row));
  }
}

struct Computed {
  std::string output;
  std::string messages;
  bool complete = false;
  bool operator==(const Computed&) const = default;
};

Computed computeAll(const std::string& bytes, tambro::ComputeRequest request,
                    std::optional<tambro::Aga8Method> method,
                    std::optional<tambro::CharacterSet> terminal) {
  // A method of the run's own, which keeps what the run's rows share.
  std::optional<tambro::Aga8FpvMethod> run;
  if (method) run.emplace(*method);
  request.fpvMethod = run ? &*run : nullptr;
  tambro::MemorySource source(bytes, 4096);
  tambro::StringSink output;
  tambro::StringSink messages;
  const tambro::ComputeStreams streams{output, "standard output", messages,
                                       terminal, terminal};
  const bool complete = tambro::computeRows(source, "in.csv", request, streams);
  return {output.text(), messages.text(), complete};
}

std::vector<std::string_view> views(const Row& row) {
  return {row.fields.begin(), row.fields.end()};
}

// The Fpv method the first byte chooses: none (the gravity correlation),
// DETAIL or GROSS.
std::optional<tambro::Aga8Method> methodOf(std::uint8_t first) {
  switch ((first >> 1) % 3) {
    case 1:
      return tambro::Aga8Method::Detail;
    case 2:
      return tambro::Aga8Method::Gross;
    default:
      return std::nullopt;
  }
}

void checkOutput(const Rows& input, const std::string& output,
                 const tambro::ComputeRequest& request,
                 std::optional<tambro::Aga8Method> method) {
  const Rows written = readRows(output, static_cast<std::size_t>(-1));
  FUZZ_CHECK(written.end == CsvReader::Step::End);
  // Without a header row, nothing is written.
  if (input.rows.empty()) FUZZ_CHECK(output.empty());
  if (input.rows.empty() || written.rows.empty()) return;
  const auto header = views(input.rows[0]);
  tambro::HeaderNeeds needs;
  needs.basePressureGiven = request.basePressure.has_value();
  if (method) {
    const tambro::Aga8FpvMethod kind(*method);
    needs.methodColumns = kind.columnsRead();
    needs.requiredMethodColumns = kind.requiredColumns();
    needs.compressibility = kind.columnsZ();
  }
  auto ofHeader = tambro::InputColumns::ofHeader(header, needs);
  FUZZ_CHECK(std::holds_alternative<tambro::InputColumns>(ofHeader));
  const auto& columns = std::get<tambro::InputColumns>(ofHeader);
  std::size_t next = 1;  // the next output row
  for (std::size_t i = 1; i < input.rows.size(); ++i) {
    const auto fields = views(input.rows[i]);
    // Each row by a method of its own: nothing kept from the rows before.
    std::optional<tambro::Aga8FpvMethod> fresh;
    if (method) fresh.emplace(*method);
    const tambro::RowDefaults defaults{request.basePressure, request.date,
                                       fresh ? &*fresh : nullptr, std::nullopt};
    const tambro::RowOutcome outcome =
        tambro::computeRow(fields, columns, defaults);
    if (!outcome.row) continue;
    FUZZ_CHECK(next < written.rows.size());
    const Row& out = written.rows[next++];
    FUZZ_CHECK(out.fields.size() == columns.output().size());
    for (std::size_t k = 0; k < out.fields.size(); ++k) {
      const tambro::OutputField field = columns.output()[k];
      if (!field.computed) {
        FUZZ_CHECK(out.fields[k] == fields[field.index]);
      } else if (field.index ==
                     static_cast<std::size_t>(tambro::Computed::Volume) &&
                 !outcome.row->hasVolume) {
        FUZZ_CHECK(out.fields[k].empty());
      } else {
        const std::optional<double> value =
            tambro::readFieldNumber(out.fields[k]);
        FUZZ_CHECK(value && *value == outcome.row->values[field.index]);
      }
    }
  }
  FUZZ_CHECK(next == written.rows.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  if (size == 0) return 0;
  // The first byte chooses a base pressure for files without one, and the
  // Fpv method.
  tambro::ComputeRequest request;
  if (data[0] % 2 == 1) request.basePressure = 14.73 + data[0];
  const std::optional<tambro::Aga8Method> method = methodOf(data[0]);
  request.date = {7, 3, 1991};
  const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);

  const Rows whole = readRows(bytes, static_cast<std::size_t>(-1));
  const Rows byBytes = readRows(bytes, 1);
  FUZZ_CHECK(whole.rows == byBytes.rows && whole.end == byBytes.end);
  for (std::size_t i = 1; i < whole.rows.size(); ++i)
    FUZZ_CHECK(whole.rows[i].line > whole.rows[i - 1].line);

  const Computed computed = computeAll(bytes, request, method, std::nullopt);
  checkOutput(whole, computed.output, request, method);
  // A crew of threads writes what one thread writes.
  tambro::ComputeRequest byCrew = request;
  byCrew.threads = 3;
  FUZZ_CHECK(computeAll(bytes, byCrew, method, std::nullopt) == computed);

  const std::string shown =
      computeAll(bytes, request, method, tambro::CharacterSet::Utf8).output;
  for (std::size_t i = 0; i < shown.size(); ++i) {
    const auto byte = static_cast<unsigned char>(shown[i]);
    if (byte == '\r') FUZZ_CHECK(i + 1 < shown.size() && shown[i + 1] == '\n');
    if (byte == '\n') FUZZ_CHECK(i > 0 && shown[i - 1] == '\r');
    FUZZ_CHECK(byte >= 0x20 || byte == '\r' || byte == '\n');
    FUZZ_CHECK(byte != 0x7F);
  }
  return 0;
}
