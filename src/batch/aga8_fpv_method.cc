/*
 * Reads a row's analysis fields as mole percents, checks them, and hands them with the row's
 * temperature and pressures to the DETAIL or GROSS computation. Every field of the method's
 * columns is parsed before a sign is looked at, and the first failing check ends the row with its
 * refusal. Refusals of the fields carry the fieldsRefused flag; those of the computation itself do
 * not. A name's position in its column list ties together the header's column, the percent and the
 * component.
 */
#include "batch/aga8_fpv_method.h"

#include <optional>
#include <string>

#include "batch/row_computation.h"
#include "numbers/double_text.h"
#include "numbers/field_number.h"
#include "text/printable_text.h"

namespace tambro {
namespace {

// The order counts: grossFpv passes the first as nitrogen and the second as carbon dioxide.
constexpr std::array<std::string_view, 2> kGrossColumns = {"nitrogen_pct",
                                                           "co2_pct"};

constexpr std::string_view kCannotCharacterize =
    "no flow for these readings (AGA-8 GROSS cannot characterize this gas)";
constexpr std::string_view kDensityDoesNotConverge =
    "no flow for these readings (the AGA-8 density does not converge)";

FpvMethod::Outcome fieldsRefused(std::string refusal) {
  FpvMethod::Outcome outcome;
  outcome.refusal = std::move(refusal);
  outcome.fieldsRefused = true;
  return outcome;
}

// The row's numbers of the method's columns `names`, into `percents`: an
// absent column or an empty field is 0. The refusal of the first field
// that is no number, or none.
std::optional<std::string> readPercents(const BatchRow& row,
                                        std::span<const std::string_view> names,
                                        std::span<double> percents) {
  // `names` must be the list columnsRead gave, in its order, since methodField is asked by
  // position in it.
  for (std::size_t i = 0; i < names.size(); ++i) {
    // Stored before the field is looked for, because grossFpv's array comes uninitialised.
    percents[i] = 0;
    const std::optional<std::size_t> field = row.columns.methodField(i);
    if (!field || row.fields[*field].empty()) continue;
    const std::string_view text = row.fields[*field];
    const std::optional<double> number = readFieldNumber(text);
    if (!number) return notANumberRefusal(names[i], text, row.messageTerminal);
    percents[i] = *number;
  }
  return std::nullopt;
}

Aga8Conditions conditionsOf(const MeterReading& reading) {
  return {reading.flowingTemperature, reading.staticPressure,
          reading.basePressure};
}

// The three numbers are set for a computed gas only; otherwise just the refusal's text is filled
// in.
FpvMethod::Outcome outcomeOf(const Aga8Fpv& fpv) {
  FpvMethod::Outcome outcome;
  switch (fpv.outcome) {
    case Aga8Outcome::Computed:
      outcome.fpv = fpv.fpv;
      outcome.zf = fpv.zf;
      outcome.zb = fpv.zb;
      break;
    case Aga8Outcome::CannotCharacterize:
      outcome.refusal = kCannotCharacterize;
      break;
    case Aga8Outcome::DensityDoesNotConverge:
      outcome.refusal = kDensityDoesNotConverge;
      break;
  }
  return outcome;
}

}  // namespace

std::span<const std::string_view> Aga8FpvMethod::columnsRead() const {
  if (method_ == Aga8Method::Detail) return kAnalysisColumns;
  return kGrossColumns;
}

FpvMethod::Outcome Aga8FpvMethod::fpvOf(const BatchRow& row) {
  return method_ == Aga8Method::Detail ? detailFpv(row) : grossFpv(row);
}

FpvMethod::Outcome Aga8FpvMethod::detailFpv(const BatchRow& row) {
  MolePercents percents;
  if (auto refusal = readPercents(row, kAnalysisColumns, percents))
    return fieldsRefused(std::move(*refusal));
  const AnalysisCheck check = checkAnalysis(percents);
  // Both refusing verdicts return from the switch, so the fractions are used only for an accepted
  // analysis.
  switch (check.verdict) {
    case AnalysisCheck::Verdict::Negative:
      return fieldsRefused(
          mustNotBeNegativeRefusal(kAnalysisColumns[check.negativeComponent]));
    case AnalysisCheck::Verdict::SumOffHundred:
      return fieldsRefused("'composition' adds up to " + doubleText(check.sum) +
                           " % (use 99.95 to 100.05)");
    case AnalysisCheck::Verdict::Accepted:
      break;
  }
  return outcomeOf(detail_.compute(check.fractions, conditionsOf(row.reading)));
}

FpvMethod::Outcome Aga8FpvMethod::grossFpv(const BatchRow& row) {
  std::array<double, kGrossColumns.size()> percents;
  if (auto refusal = readPercents(row, kGrossColumns, percents))
    return fieldsRefused(std::move(*refusal));
  // Runs once both fields have parsed, so a nitrogen of -1 beside a co2 of 'x' is refused for the
  // 'x'.
  for (std::size_t i = 0; i < percents.size(); ++i)
    if (percents[i] < 0)
      return fieldsRefused(mustNotBeNegativeRefusal(kGrossColumns[i]));
  // Per cent becomes a fraction here: 0.2595 goes in as 0.002595.
  return outcomeOf(gross_.compute(row.reading.specificGravity,
                                  percents[0] / 100, percents[1] / 100,
                                  conditionsOf(row.reading)));
}

}  // namespace tambro
