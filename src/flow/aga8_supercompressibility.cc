/*
 * Turns a gas and its line conditions into Fpv by either of two calculators, and scales a
 * mole-percent analysis to the fractions that the DETAIL one takes. A compute call first drops
 * what belongs to another gas, then reuses or solves the base state, solves the flowing state and
 * combines the two Z. Calls can change the kept values, so threads must not share a calculator
 * without locking.
 */
#include "flow/aga8_supercompressibility.h"

#include <cmath>

namespace tambro {
namespace {

// Zb 0.99786 over Zf 0.84991 is 1.17408, whose root gives an Fpv of about 1.0835.
Aga8Fpv fromZ(double zf, double zb) {
  return {Aga8Outcome::Computed, std::sqrt(zb / zf), zf, zb};
}

Aga8Fpv refused(Aga8Outcome outcome) { return {outcome, 0, 0, 0}; }

}  // namespace

AnalysisCheck checkAnalysis(const MolePercents& percents) {
  AnalysisCheck check;
  for (std::size_t i = 0; i < percents.size(); ++i) {
    if (percents[i] < 0) {
      check.verdict = AnalysisCheck::Verdict::Negative;
      check.negativeComponent = i;
      return check;
    }
  }
  for (const double percent : percents) check.sum += percent;
  // A NaN percent passes the negative test above but makes the sum NaN, which fails this range.
  if (!(kAnalysisSumLow <= check.sum && check.sum <= kAnalysisSumHigh)) {
    check.verdict = AnalysisCheck::Verdict::SumOffHundred;
    return check;
  }
  for (std::size_t i = 0; i < percents.size(); ++i)
    check.fractions[i] = percents[i] / check.sum;
  return check;
}

Aga8Fpv DetailFpv::compute(const Aga8Composition& fractions,
                           const Aga8Conditions& conditions) {
  // fractions_ starts as all zeros, which a first call could match, so the mixture is tested too.
  // A new gas must also drop the old one's base state.
  if (!mixture_ || fractions != fractions_) {
    fractions_ = fractions;
    mixture_.emplace(fractions);
    base_.reset();
  }
  if (!base_ || conditions.basePressure != basePressure_) {
    basePressure_ = conditions.basePressure;
    // A failed solve is kept as well, as a filled outer optional around nullopt, so the same base
    // pressure is not tried again.
    base_ = detailDensity(*mixture_, kAga8BaseTemperature,
                          conditions.basePressure * kKilopascalPerPsi);
  }
  const std::optional<Aga8Density> flowing = detailDensity(
      *mixture_, kelvinOfFahrenheit(conditions.flowingTemperature),
      conditions.staticPressure * kKilopascalPerPsi);
  if (!flowing || !*base_) return refused(Aga8Outcome::DensityDoesNotConverge);
  return fromZ(flowing->z, (*base_)->z);
}

// Needs gas_ to hold a value; compute returns earlier when it does not.
GrossFpv::BaseState GrossFpv::baseState(double basePressure) {
  if (!base_ || basePressure != basePressure_) {
    basePressure_ = basePressure;
    const std::optional<GrossVirials> virials =
        grossVirials(*gas_, kAga8BaseTemperature);
    std::optional<Aga8Density> state;
    if (virials) {
      state = grossDensity(*virials, kAga8BaseTemperature,
                           basePressure * kKilopascalPerPsi);
    }
    if (!virials) {
      base_ = {Aga8Outcome::CannotCharacterize, 0};
    } else if (!state) {
      base_ = {Aga8Outcome::DensityDoesNotConverge, 0};
    } else {
      base_ = {Aga8Outcome::Computed, state->z};
    }
  }
  return *base_;
}

Aga8Fpv GrossFpv::compute(double relativeDensity, double nitrogen,
                          double carbonDioxide,
                          const Aga8Conditions& conditions) {
  const Description description{relativeDensity, nitrogen, carbonDioxide};
  // An empty description_ differs from any description, so the first call characterizes. A refused
  // gas leaves gas_ empty and is refused again without repeating the loop.
  if (description_ != description) {
    description_ = description;
    gas_ = characterizeGrossMethod2(relativeDensity, nitrogen, carbonDioxide,
                                    kGrossRelativeDensityState);
    base_.reset();
  }
  if (!gas_) return refused(Aga8Outcome::CannotCharacterize);

  // Every coefficient is formed before any density is solved: a gas the
  // method cannot take at either temperature is refused as such.
  const double flowingTemperature =
      kelvinOfFahrenheit(conditions.flowingTemperature);
  const std::optional<GrossVirials> virials =
      grossVirials(*gas_, flowingTemperature);
  if (!virials) return refused(Aga8Outcome::CannotCharacterize);
  const BaseState base = baseState(conditions.basePressure);
  if (base.outcome == Aga8Outcome::CannotCharacterize)
    return refused(base.outcome);
  const std::optional<Aga8Density> flowing =
      grossDensity(*virials, flowingTemperature,
                   conditions.staticPressure * kKilopascalPerPsi);
  // A failed base state carries z = 0, so its outcome is tested before z is used.
  if (!flowing || base.outcome != Aga8Outcome::Computed)
    return refused(Aga8Outcome::DensityDoesNotConverge);
  return fromZ(flowing->z, base.z);
}

}  // namespace tambro
