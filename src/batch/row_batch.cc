#include "batch/row_batch.h"

namespace tambro {

void RowBatch::add(const CsvReader& reader) {
  const std::span<const std::string_view> fields = reader.fields();
  rows_.push_back({reader.lineNumber(), spans_.size(), reader.plainLine()});
  if (reader.plainLine()) {
    // The fields lie in the line one after another, a comma between.
    const char* line = fields.front().data();
    const std::size_t base = bytes_.size();
    bytes_.append(line, static_cast<std::size_t>(fields.back().data() +
                                                 fields.back().size() - line));
    for (const std::string_view field : fields)
      spans_.push_back(
          {base + static_cast<std::size_t>(field.data() - line), field.size()});
    return;
  }
  for (const std::string_view field : fields) {
    spans_.push_back({bytes_.size(), field.size()});
    bytes_ += field;
  }
}

void RowBatch::clear() {
  bytes_.clear();
  spans_.clear();
  rows_.clear();
}

void RowBatch::fieldsOf(std::size_t row,
                        std::vector<std::string_view>* fields) const {
  const std::size_t first = rows_[row].firstField;
  const std::size_t end =
      row + 1 < rows_.size() ? rows_[row + 1].firstField : spans_.size();
  // Sized once, then filled: a row has ten fields or so.
  fields->resize(end - first);
  std::string_view* field = fields->data();
  for (std::size_t i = first; i < end; ++i)
    *field++ = {bytes_.data() + spans_[i].offset, spans_[i].length};
}

}  // namespace tambro
