#include "batch/row_computation.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "calendar/calendar.h"
#include "flow/accepted_reading.h"
#include "flow/flow_equation.h"
#include "numbers/field_number.h"
#include "text/printable_text.h"

namespace tambro {
namespace {

// The seven readings' columns in their order, with the dialogue's
// quantity each one is.
constexpr QuantityField kReadingQuantities[kReadingColumnCount] = {
    QuantityField::TubeSize,           QuantityField::OrificeSize,
    QuantityField::BasePressure,       QuantityField::SpecificGravity,
    QuantityField::FlowingTemperature, QuantityField::StaticPressure,
    QuantityField::Differential};

double MeterReading::*const kReadingValues[kReadingColumnCount] = {
    &MeterReading::tubeSize,           &MeterReading::orificeSize,
    &MeterReading::basePressure,       &MeterReading::specificGravity,
    &MeterReading::flowingTemperature, &MeterReading::staticPressure,
    &MeterReading::differential};

// The numbers a row is read by: the readings, then the chart's two.
constexpr Column kNumberColumns[] = {
    Column::Tube,         Column::Orifice,     Column::BasePressure,
    Column::Gravity,      Column::Temperature, Column::StaticPressure,
    Column::Differential, Column::Hours,       Column::Integral};
constexpr std::size_t kNumberCount = std::size(kNumberColumns);

std::string_view nameOf(Column column) {
  return kColumnNames[static_cast<std::size_t>(column)];
}

std::string_view noFlowText(NoFlowReason reason) {
  switch (reason) {
    case NoFlowReason::NegativeRoot:
      return "no flow for these readings (a square root of a negative "
             "number)";
    case NoFlowReason::OutsideZCorrelation:
      return "no flow for these readings (outside the Z-factor correlation)";
    case NoFlowReason::None:
    case NoFlowReason::NoOrificeFactor:
    case NoFlowReason::NotPositive:
      break;
  }
  return "no flow for these readings";
}

RowOutcome refused(std::string reason) {
  return {std::nullopt, std::move(reason)};
}

// A row's date read from its text. The rows of a file mostly carry the
// date of the row before: the last short text read is kept with its date,
// which is the text's alone, so no row's date comes from another's.
std::optional<CalendarDate> readDate(std::string_view text) {
  struct Recent {
    std::array<char, 16> text{};
    std::size_t length = 0;
    std::optional<CalendarDate> date;
    bool held = false;
  };
  thread_local Recent recent;
  const std::string_view held(recent.text.data(), recent.length);
  if (recent.held && text == held) return recent.date;
  const std::optional<CalendarDate> date = parseIsoDate(text);
  if (text.size() <= recent.text.size()) {
    std::copy(text.begin(), text.end(), recent.text.begin());
    recent.length = text.size();
    recent.date = date;
    recent.held = true;
  }
  return date;
}

// A value that reads as -0 is written as 0.
// Adding +0 changes -0 alone.
double withoutNegativeZero(double value) { return value + 0.0; }

}  // namespace

std::string notANumberRefusal(std::string_view column, std::string_view text,
                              std::optional<CharacterSet> messageTerminal) {
  return "'" + std::string(column) +
         "' is not a number: " + quotedInMessage(text, messageTerminal);
}

std::string mustNotBeNegativeRefusal(std::string_view column) {
  return "'" + std::string(column) + "' must not be negative";
}

RowOutcome computeRow(std::span<const std::string_view> fields,
                      const InputColumns& columns,
                      const RowDefaults& defaults) {
  const std::optional<CharacterSet> terminal = defaults.messageTerminal;
  if (fields.size() != columns.count())
    return refused(std::to_string(fields.size()) +
                   " fields where the header has " +
                   std::to_string(columns.count()));

  // Every number is read before any is judged, so that the refusal is the
  // first of its kind in the order of the columns.
  // The header has every reading's column, or the base pressure given.
  std::array<double, kNumberCount> numbers{};
  std::array<bool, kNumberCount> given{};
  for (std::size_t i = 0; i < kNumberCount; ++i) {
    const std::optional<std::size_t> field = columns.field(kNumberColumns[i]);
    if (!field) {
      if (kNumberColumns[i] == Column::BasePressure && defaults.basePressure) {
        numbers[i] = *defaults.basePressure;
        given[i] = true;
      }
      continue;
    }
    const std::string_view text = fields[*field];
    // The chart's numbers may be left empty.
    if (i >= kReadingColumnCount && text.empty()) continue;
    const std::optional<double> number = readFieldNumber(text);
    if (!number)
      return refused(
          notANumberRefusal(nameOf(kNumberColumns[i]), text, terminal));
    numbers[i] = *number;
    given[i] = true;
  }

  ComputedRow row;
  for (std::size_t i = 0; i < kReadingColumnCount; ++i) {
    const std::optional<double> value =
        acceptedReading(kReadingQuantities[i], numbers[i]);
    if (!value)
      return refused("'" + std::string(nameOf(kNumberColumns[i])) +
                     "' must not be 0");
    row.reading.*kReadingValues[i] = *value;
  }

  row.date = defaults.date;
  if (const auto field = columns.field(Column::Date);
      field && !fields[*field].empty()) {
    const std::optional<CalendarDate> date = readDate(fields[*field]);
    if (!date)
      return refused("'date' is not a date (use YYYY-MM-DD): " +
                     quotedInMessage(fields[*field], terminal));
    row.date = *date;
  }

  const auto chartNumber = [&](std::size_t i) {
    return given[i] ? std::optional<double>(numbers[i]) : std::nullopt;
  };
  const std::optional<double> hours = chartNumber(kReadingColumnCount);
  const std::optional<double> integral = chartNumber(kReadingColumnCount + 1);
  if (hours && !(*hours > 0)) return refused("'hours' must be above 0");
  if (integral && *integral < 0)
    return refused(mustNotBeNegativeRefusal(nameOf(Column::Integral)));

  // The dialogue's b is the last match's; a row keeps none of another's, and
  // a row without a match of its own has no flow whatever b is.
  constexpr double kNoReynoldsConstant = 0;
  std::string fpvRefusal;
  FpvMethod::Outcome fpv;
  if (defaults.fpvMethod) {
    const BatchRow batchRow{fields, columns, row.reading,
                            defaults.messageTerminal};
    fpv = defaults.fpvMethod->fpvOf(batchRow);
    if (fpv.fieldsRefused) return refused(std::move(fpv.refusal));
    fpvRefusal = std::move(fpv.refusal);
    row.flow = computeFlowWithSupercompressibility(
        row.reading, kNoReynoldsConstant, fpvRefusal.empty() ? fpv.fpv : 0);
  } else {
    row.flow = computeFlow(row.reading, kNoReynoldsConstant);
  }
  // The reasons in their order: a method's own refusal stands where the
  // correlation's would.
  const NoFlowReason noFlow = row.flow.noFlow;
  if (noFlow == NoFlowReason::NoOrificeFactor)
    return refused(
        "no orifice factor for tube " +
        shownInMessage(fields[*columns.field(Column::Tube)], terminal) +
        " and orifice " +
        shownInMessage(fields[*columns.field(Column::Orifice)], terminal));
  if (noFlow != NoFlowReason::NegativeRoot && !fpvRefusal.empty())
    return refused(std::move(fpvRefusal));
  if (noFlow != NoFlowReason::None)
    return refused(std::string(noFlowText(noFlow)));

  const FlowFactors& factors = row.flow.factors;
  auto& values = row.values;
  const auto set = [&values](Computed column, double value) {
    values[static_cast<std::size_t>(column)] = withoutNegativeZero(value);
  };
  set(Computed::Fb, factors.orificeFactor);
  set(Computed::Fpb, factors.pressureFactor);
  set(Computed::Ftf, factors.temperatureFactor);
  set(Computed::Fg, factors.gravityFactor);
  set(Computed::Fpv, factors.supercompressibility);
  set(Computed::Y, factors.expansionFactor);
  set(Computed::Fr, factors.reynoldsFactor);
  set(Computed::CPrime, factors.hourlyConstant);
  set(Computed::Flow, factors.flowRate);
  set(Computed::Zf, fpv.zf);
  set(Computed::Zb, fpv.zb);
  // A volume past the largest double would be written as no number.
  if (integral) {
    const double volume = factors.hourlyConstant * *integral / 1000;
    if (!std::isfinite(volume)) return refused("'integral' is too large");
    row.hasVolume = true;
    set(Computed::Volume, volume);
  } else if (hours) {
    const double volume = factors.flowRate * *hours / 24;
    if (!std::isfinite(volume)) return refused("'hours' is too large");
    row.hasVolume = true;
    set(Computed::Volume, volume);
  }
  return {row, {}};
}

}  // namespace tambro
