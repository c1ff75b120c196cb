// How a row's supercompressibility factor Fpv is found. Without a method
// the flow computation takes its own, from the Z-factor correlation on the
// gravity, as the dialogue does; a method from a gas analysis gives Fpv
// itself, or the reason the row has none.
#ifndef TAMBRO_BATCH_FPV_METHOD_H_
#define TAMBRO_BATCH_FPV_METHOD_H_

#include <span>
#include <string>
#include <string_view>

#include "batch/input_columns.h"
#include "gas_measurement.h"

namespace tambro {

// A row as an Fpv method sees it: its fields, the columns they are read
// by, and the reading taken from them.
struct BatchRow {
  std::span<const std::string_view> fields;
  const InputColumns& columns;
  const MeterReading& reading;
};

class FpvMethod {
 public:
  struct Outcome {
    double fpv = 0;
    // Why the row has no Fpv, as its refusal says; empty when it has one.
    std::string refusal;
  };

  virtual ~FpvMethod() = default;
  virtual Outcome fpvOf(const BatchRow& row) = 0;
};

}  // namespace tambro

#endif  // TAMBRO_BATCH_FPV_METHOD_H_
