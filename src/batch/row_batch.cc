#include "batch/row_batch.h"

namespace tambro {

void RowBatch::add(const CsvReader& reader) {
  const std::span<const std::string_view> fields = reader.fields();
  const std::size_t start = bytes_.size();
  rows_.push_back(
      {reader.lineNumber(), fieldEnds_.size(), start, reader.plainLine()});
  if (reader.plainLine()) {
    // The fields lie in the line one after another, a comma between.
    const char* line = fields.front().data();
    for (const std::string_view field : fields)
      fieldEnds_.push_back(
          start + static_cast<std::size_t>(field.data() + field.size() - line));
    bytes_.append(line, fieldEnds_.back() - start);
    return;
  }
  for (const std::string_view field : fields) {
    bytes_ += field;
    fieldEnds_.push_back(bytes_.size());
  }
}

void RowBatch::clear() {
  bytes_.clear();
  fieldEnds_.clear();
  rows_.clear();
}

void RowBatch::fieldsOf(std::size_t row,
                        std::vector<std::string_view>* fields) const {
  const Row& of = rows_[row];
  const std::size_t end =
      row + 1 < rows_.size() ? rows_[row + 1].firstField : fieldEnds_.size();
  // A plain line's fields have a comma between them, copied ones nothing.
  const std::size_t between = of.plainLine ? 1 : 0;
  // Sized once, then filled: a row has ten fields or so.
  fields->resize(end - of.firstField);
  std::string_view* field = fields->data();
  std::size_t begin = of.start;
  for (std::size_t i = of.firstField; i < end; ++i) {
    *field++ = {bytes_.data() + begin, fieldEnds_[i] - begin};
    begin = fieldEnds_[i] + between;
  }
}

}  // namespace tambro
