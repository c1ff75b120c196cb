#include "batch/row_store.h"

#include <algorithm>
#include <cerrno>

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

// The well a run of rows is checked against: an existing gas data file's,
// cut as the header page cuts it; for a file that does not exist yet or is
// empty, the well its first row gives it. None for any other file (one
// that does not open, or is no gas data file): the store refuses it with
// its own reason, which is then every row's.
struct FileWell {
  std::optional<std::string> well;
  bool isNew = false;  // the file has no header yet
};

FileWell wellOfFile(const std::string& path, const std::string& firstRowWell) {
  ReadOnlyFile file;
  const Status opened = file.open(path);
  if (!opened.ok()) {
    if (opened.failure().error == ENOENT) return {firstRowWell, true};
    return {};
  }
  GasDataFileReader reader(file);
  std::string operatorName;
  std::string wellName;
  std::string columns;
  const bool whole = reader.readHeader(&operatorName, &wellName, &columns);
  if (operatorName.empty() && wellName.empty() && columns.empty())
    return {firstRowWell, true};
  if (!whole || !isColumnHeaderText(columns)) return {};
  return {cutName(withoutLineEnd(wellName)), false};
}

}  // namespace

RowStore::RowStore(std::optional<CharacterSet> messageTerminal, Refusal refuse)
    : messageTerminal_(messageTerminal), refuse_(std::move(refuse)) {}

std::string RowStore::quoted(std::string_view text) const {
  return quotedInMessage(text, messageTerminal_);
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
    head_ = newFileHead(cutName(row.operatorName), cutName(row.wellName));
  }
  std::string recordLine = formatRecordLine(
      recordOf(computed.date, computed.reading, computed.flow.factors));
  recordLine += kLineEnd;
  kept_.push_back({row.line, cutName(row.wellName), std::move(recordLine)});
}

void RowStore::flush() {
  if (kept_.empty()) return;
  const FileWell fileWell = wellOfFile(file_, kept_.front().well);
  // Each row's reason, told in the order of the rows once the append is
  // known to have failed or not.
  std::vector<std::string> reasons(kept_.size());
  std::string lines;
  for (std::size_t i = 0; i < kept_.size(); ++i) {
    const Kept& row = kept_[i];
    if (fileWell.well && !row.well.empty() && !fileWell.well->empty() &&
        row.well != *fileWell.well)
      reasons[i] = "the file holds well " + quoted(*fileWell.well);
    else
      lines += row.recordLine;
  }
  if (!lines.empty()) {
    const Result<StoreOutcome> stored =
        storeLine(file_, head_, lines, kGasDataFileAppendRules);
    // A new file that could not be made holds no well: its failure is
    // every row's reason.
    if (!stored.ok())
      for (std::string& reason : reasons)
        if (reason.empty() || fileWell.isNew) reason = stored.failure().reason;
  }
  for (std::size_t i = 0; i < kept_.size(); ++i)
    if (!reasons[i].empty())
      notStored(kept_[i].line,
                "not stored into " + quoted(file_) + ": " + reasons[i]);
  kept_.clear();
}

}  // namespace tambro
