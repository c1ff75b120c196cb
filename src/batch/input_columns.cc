#include "batch/input_columns.h"

#include <algorithm>

namespace tambro {
namespace {

// A name as the header gives it, the spaces and tabs around it ignored.
std::string_view trimmedName(std::string_view name) {
  const std::size_t first = name.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return name.substr(first, name.find_last_not_of(" \t") - first + 1);
}

template <std::size_t N>
std::optional<std::size_t> indexIn(const std::array<std::string_view, N>& names,
                                   std::string_view name) {
  const auto found = std::find(names.begin(), names.end(), name);
  if (found == names.end()) return std::nullopt;
  return static_cast<std::size_t>(found - names.begin());
}

// zf and zb are computed only with an Fpv method that gives them; without
// one they are columns like any other.
bool isCompressibility(std::size_t computed) {
  return computed == static_cast<std::size_t>(Computed::Zf) ||
         computed == static_cast<std::size_t>(Computed::Zb);
}

// The computed column of a name, among those that may be written.
std::optional<std::size_t> computedColumn(std::string_view name,
                                          bool compressibility) {
  const std::optional<std::size_t> computed = indexIn(kComputedNames, name);
  if (!computed || (isCompressibility(*computed) && !compressibility))
    return std::nullopt;
  return computed;
}

std::string noColumn(std::string_view name) {
  return "no column '" + std::string(name) + "'";
}
std::string noColumn(Column column) {
  return noColumn(kColumnNames[static_cast<std::size_t>(column)]);
}

}  // namespace

std::variant<InputColumns, std::string> InputColumns::ofHeader(
    std::span<const std::string_view> header, const HeaderNeeds& needs) {
  InputColumns columns;
  columns.count_ = header.size();
  std::array<std::optional<std::size_t>, kComputedCount> placed;
  std::vector<std::string_view> seen;
  columns.methodFields_.resize(needs.methodColumns.size());
  for (std::size_t i = 0; i < header.size(); ++i) {
    const std::string_view name = trimmedName(header[i]);
    const std::optional<std::size_t> column = indexIn(kColumnNames, name);
    const std::optional<std::size_t> computed =
        computedColumn(name, needs.compressibility);
    const auto methodColumn =
        std::find(needs.methodColumns.begin(), needs.methodColumns.end(), name);
    const bool read = methodColumn != needs.methodColumns.end();
    if (read)
      columns.methodFields_[static_cast<std::size_t>(
          methodColumn - needs.methodColumns.begin())] = i;
    if (column || computed || read) {
      // Only a name that is read or written could be taken for the wrong
      // column; others are carried through whatever they are.
      if (std::find(seen.begin(), seen.end(), name) != seen.end())
        return "column '" + std::string(name) + "' appears twice";
      seen.push_back(name);
    }
    if (column) columns.fields_[*column] = i;
    if (computed) placed[*computed] = i;
  }

  for (std::size_t i = 0; i < kReadingColumnCount; ++i) {
    const auto column = static_cast<Column>(i);
    if (columns.field(column)) continue;
    if (column == Column::BasePressure && needs.basePressureGiven) continue;
    return noColumn(column);
  }
  if (needs.file && !columns.field(Column::File)) return noColumn(Column::File);
  for (std::size_t i = 0; i < needs.requiredMethodColumns; ++i)
    if (!columns.methodFields_[i]) return noColumn(needs.methodColumns[i]);

  columns.hasVolume_ =
      columns.field(Column::Hours) || columns.field(Column::Integral);
  const auto written = [&](std::size_t computed) {
    if (computed == static_cast<std::size_t>(Computed::Volume))
      return columns.hasVolume_;
    return !isCompressibility(computed) || needs.compressibility;
  };
  // Every input column in its place; a computed one stands in for an
  // input column of its name.
  std::vector<std::optional<std::size_t>> computedAt(header.size());
  for (std::size_t i = 0; i < kComputedCount; ++i)
    if (placed[i] && written(i)) computedAt[*placed[i]] = i;
  for (std::size_t i = 0; i < header.size(); ++i) {
    if (computedAt[i])
      columns.output_.push_back({true, *computedAt[i]});
    else
      columns.output_.push_back({false, i});
  }
  for (std::size_t i = 0; i < kComputedCount; ++i)
    if (!placed[i] && written(i)) columns.output_.push_back({true, i});
  return columns;
}

}  // namespace tambro
