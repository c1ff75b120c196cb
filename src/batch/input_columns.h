// The columns of a CSV file of readings, found by their names in its
// header row, and the columns the computation writes: every input column
// in its place, a computed one in the place of an input column of its name,
// the other computed ones after them.
#ifndef TAMBRO_BATCH_INPUT_COLUMNS_H_
#define TAMBRO_BATCH_INPUT_COLUMNS_H_

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tambro {

// The input columns read, the seven readings first, in the order of the
// dialogue's quantities as a file of readings lists them.
enum class Column : std::size_t {
  Tube,
  Orifice,
  BasePressure,
  Gravity,
  Temperature,
  StaticPressure,
  Differential,
  Operator,
  Well,
  Date,
  Hours,
  Integral,
  File,
};
inline constexpr std::size_t kColumnCount = 13;
inline constexpr std::size_t kReadingColumnCount = 7;
inline constexpr std::array<std::string_view, kColumnCount> kColumnNames = {
    "tube_in",
    "orifice_in",
    "base_psia",
    "gravity",
    "temperature_f",
    "static_psia",
    "differential_inh2o",
    "operator",
    "well",
    "date",
    "hours",
    "integral",
    "file"};

// The computed columns, in the order they are appended.
enum class Computed : std::size_t {
  Fb,
  Fpb,
  Ftf,
  Fg,
  Fpv,
  Y,
  Fr,
  CPrime,
  Flow,
  Volume,  // only when the input has hours or an integral
  Zf,      // Zf and Zb only with an Fpv method that gives them
  Zb,
};
inline constexpr std::size_t kComputedCount = 12;
inline constexpr std::array<std::string_view, kComputedCount> kComputedNames = {
    "fb", "fpb",     "ftf",       "fg",         "fpv", "y",
    "fr", "c_prime", "flow_mcfd", "volume_mcf", "zf",  "zb"};

// One column of the output: an input field as it came, or a computed value.
struct OutputField {
  bool computed = false;
  std::size_t index = 0;  // the input field, or the Computed value
};

// What a header must hold beyond the seven readings' columns.
struct HeaderNeeds {
  bool basePressureGiven = false;  // rows without base_psia take it
  bool file = false;               // rows are stored into their file
  // The columns an Fpv method reads, the first `requiredMethodColumns`
  // of them needed; and whether it writes zf and zb.
  std::span<const std::string_view> methodColumns = {};
  std::size_t requiredMethodColumns = 0;
  bool compressibility = false;
};

class InputColumns {
 public:
  // The columns of a header row, or why it cannot be read by: a name the
  // computation reads given twice, or a column it needs missing (the first
  // in the order of Column).
  static std::variant<InputColumns, std::string> ofHeader(
      std::span<const std::string_view> header, const HeaderNeeds& needs);

  // The field of a column in a row, or none when the header has no such
  // column.
  std::optional<std::size_t> field(Column column) const {
    return fields_[static_cast<std::size_t>(column)];
  }
  // The field of the Fpv method's column `index` (of its methodColumns).
  std::optional<std::size_t> methodField(std::size_t index) const {
    return methodFields_[index];
  }
  // The fields every row must have: those of the header.
  std::size_t count() const { return count_; }
  bool hasVolume() const { return hasVolume_; }
  std::span<const OutputField> output() const { return output_; }

 private:
  std::array<std::optional<std::size_t>, kColumnCount> fields_;
  std::vector<std::optional<std::size_t>> methodFields_;
  std::size_t count_ = 0;
  bool hasVolume_ = false;
  std::vector<OutputField> output_;
};

}  // namespace tambro

#endif  // TAMBRO_BATCH_INPUT_COLUMNS_H_
