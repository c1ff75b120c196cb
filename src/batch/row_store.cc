#include "batch/row_store.h"

#include <algorithm>

#include "datafile/gas_data_file_format.h"
#include "datafile/gas_data_file_reader.h"
#include "datafile/gas_data_file_writer.h"
#include "system/data_file_store.h"
#include "system/text_file_reader.h"
#include "text/control_codes.h"
#include "text/cut_to_field.h"
#include "text/printable_text.h"

namespace tambro {
namespace {

// A name as the header page takes it: cut to the name field.
std::string cutName(std::string_view name) {
  std::string cut(name);
  cutToField(cut, kNameFieldCapacity);
  return cut;
}

// Rows are stored below the folder the program started in, never outside.
bool leavesTheFolder(std::string_view file) {
  if (file.starts_with('/')) return true;
  for (std::size_t start = 0; start <= file.size();) {
    const std::size_t end = std::min(file.find('/', start), file.size());
    if (file.substr(start, end - start) == "..") return true;
    start = end + 1;
  }
  return false;
}

bool holdsControl(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i)
    if (isAsciiControl(byteAt(text, i))) return true;
  return false;
}

// The well that an existing file's header names, cut as the header page
// cuts it; none when the file does not open or has no second line.
std::optional<std::string> wellOfFile(const std::string& path) {
  ReadOnlyFile file;
  if (!file.open(path).ok()) return std::nullopt;
  GasDataFileReader reader(file);
  std::string operatorName;
  std::string wellName;
  std::string columns;
  if (!reader.readHeader(&operatorName, &wellName, &columns) &&
      wellName.empty())
    return std::nullopt;
  if (wellName.ends_with('\n')) wellName.pop_back();
  return cutName(wellName);
}

}  // namespace

RowStore::RowStore(std::optional<CharacterSet> messageTerminal, Refusal refuse)
    : messageTerminal_(messageTerminal), refuse_(std::move(refuse)) {}

std::string RowStore::quoted(std::string_view text) const {
  return "'" + shownInMessage(text, messageTerminal_) + "'";
}

void RowStore::notStored(std::size_t line, const std::string& reason) {
  anyNotStored_ = true;
  refuse_(line, reason);
}

void RowStore::add(const RowToStore& row, const ComputedRow& computed) {
  if (row.file.empty() || leavesTheFolder(row.file) ||
      holdsControl(row.operatorName) || holdsControl(row.wellName)) {
    flush();
    if (row.file.empty())
      notStored(row.line, "not stored: no file named");
    else
      notStored(row.line, "not stored into " + quoted(row.file) + ": " +
                              (leavesTheFolder(row.file)
                                   ? "the name leaves the folder"
                                   : "a name holds a control character"));
    return;
  }
  if (row.file != file_ || kept_.size() == kRowsPerAppend) flush();
  if (kept_.empty()) {
    file_ = row.file;
    const std::string operatorName = cutName(row.operatorName);
    const std::string wellName = cutName(row.wellName);
    head_.clear();
    for (const std::string_view line :
         {std::string_view(operatorName), std::string_view(wellName),
          kColumnHeader}) {
      head_ += line;
      head_ += kLineEnd;
    }
  }
  GasDataRecord record;
  record.date = computed.date;
  record.tubeSize = computed.reading.tubeSize;
  record.orificeSize = computed.reading.orificeSize;
  record.absolutePressure = computed.flow.factors.absolutePressure;
  record.differential = computed.reading.differential;
  record.flowingTemperature = computed.reading.flowingTemperature;
  record.specificGravity = computed.reading.specificGravity;
  record.flowRate = computed.flow.factors.flowRate;
  std::string recordLine = formatRecordLine(record);
  recordLine += kLineEnd;
  kept_.push_back({row.line, cutName(row.wellName), std::move(recordLine)});
}

void RowStore::flush() {
  if (kept_.empty()) return;
  // The well the file names: its header's, or for a new file the one its
  // first row gives it.
  std::optional<std::string> fileWell = wellOfFile(file_);
  if (!fileWell) fileWell = kept_.front().well;
  // Each row's reason, told in the order of the rows once the append is
  // known to have failed or not.
  std::vector<std::string> reasons(kept_.size());
  std::string lines;
  for (std::size_t i = 0; i < kept_.size(); ++i) {
    const Kept& row = kept_[i];
    if (!row.well.empty() && !fileWell->empty() && row.well != *fileWell)
      reasons[i] = "the file holds well " + quoted(*fileWell);
    else
      lines += row.recordLine;
  }
  if (!lines.empty()) {
    const Result<StoreOutcome> stored =
        storeLine(file_, head_, lines, kGasDataFileAppendRules);
    if (!stored.ok())
      for (std::string& reason : reasons)
        if (reason.empty()) reason = stored.failure().reason;
  }
  for (std::size_t i = 0; i < kept_.size(); ++i)
    if (!reasons[i].empty())
      notStored(kept_[i].line,
                "not stored into " + quoted(file_) + ": " + reasons[i]);
  kept_.clear();
}

}  // namespace tambro
