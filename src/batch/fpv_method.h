// How a row's supercompressibility factor Fpv is found. Without a method
// the flow computation takes its own, from the Z-factor correlation on the
// gravity, as the dialogue does; a method from a gas analysis reads its own
// columns and gives Fpv itself, with the Zf and Zb behind it, or the reason
// the row has none.
#ifndef TAMBRO_BATCH_FPV_METHOD_H_
#define TAMBRO_BATCH_FPV_METHOD_H_

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "batch/input_columns.h"
#include "gas_measurement.h"
#include "text/character_set.h"

namespace tambro {

// A row as an Fpv method sees it: its fields, the columns they are read
// by, and the reading taken from them.
struct BatchRow {
  std::span<const std::string_view> fields;
  const InputColumns& columns;
  const MeterReading& reading;
  // Where refusals are shown: the texts they quote are then made safe.
  std::optional<CharacterSet> messageTerminal;
};

class FpvMethod {
 public:
  struct Outcome {
    double fpv = 0;
    // Why the row has no Fpv, as its refusal says; empty when it has one.
    std::string refusal;
    // The refusal is of the method's own fields (not a number, say): told
    // right after the chart's numbers, before the orifice factor's.
    bool fieldsRefused = false;
    // The compressibility factors Fpv comes from, when columnsZ().
    double zf = 0;
    double zb = 0;
  };

  virtual ~FpvMethod() = default;
  virtual Outcome fpvOf(const BatchRow& row) = 0;
  // A method of its own for another thread, keeping nothing of this one's
  // rows; none when the method cannot be shared out so.
  virtual std::unique_ptr<FpvMethod> copy() const { return nullptr; }

  // The input columns the method reads, found by their names as the
  // others are; the first requiredColumns() of them a header must have.
  virtual std::span<const std::string_view> columnsRead() const { return {}; }
  virtual std::size_t requiredColumns() const { return 0; }
  // Whether the output gets the zf and zb columns.
  virtual bool columnsZ() const { return false; }
};

}  // namespace tambro

#endif  // TAMBRO_BATCH_FPV_METHOD_H_
