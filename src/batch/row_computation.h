// One row of a file of readings computed on its own, as the dialogue
// computes the same seven readings: its numbers read by the strict grammar
// of a field, checked in a fixed order, and either every factor, the
// hourly constant, the flow and the chart's volume, or the one reason the
// row is refused. Nothing carries over from one row to the next.
#ifndef TAMBRO_BATCH_ROW_COMPUTATION_H_
#define TAMBRO_BATCH_ROW_COMPUTATION_H_

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "batch/fpv_method.h"
#include "batch/input_columns.h"
#include "calendar/calendar_date.h"
#include "flow/flow_result.h"
#include "gas_measurement.h"
#include "text/character_set.h"

namespace tambro {

// What a row takes from outside the file.
struct RowDefaults {
  std::optional<double> basePressure;  // when the file has no base_psia
  CalendarDate date;                   // when the row has none
  // Method of Fpv; none: the flow computation's own correlation.
  FpvMethod* fpvMethod = nullptr;
  // Where refusals are shown: the texts they quote are then made safe.
  std::optional<CharacterSet> messageTerminal;
};

struct ComputedRow {
  MeterReading reading;
  CalendarDate date;
  FlowResult flow;
  // The values of the computed columns; the volume only when `hasVolume`.
  std::array<double, kComputedCount> values{};
  bool hasVolume = false;
};

struct RowOutcome {
  std::optional<ComputedRow> row;
  std::string refusal;  // when there is no row
};

// The refusals of a field, of the readings' and the chart's columns and of
// an Fpv method's own: "'COLUMN' is not a number: 'TEXT'" (TEXT made safe
// on a terminal of `messageTerminal`) and "'COLUMN' must not be negative".
std::string notANumberRefusal(std::string_view column, std::string_view text,
                              std::optional<CharacterSet> messageTerminal);
std::string mustNotBeNegativeRefusal(std::string_view column);

[[nodiscard]] RowOutcome computeRow(std::span<const std::string_view> fields,
                                    const InputColumns& columns,
                                    const RowDefaults& defaults);

}  // namespace tambro

#endif  // TAMBRO_BATCH_ROW_COMPUTATION_H_
