#include "flow/flow_equation.h"

#include <optional>

#include "flow/checked_sqrt.h"
#include "flow/orifice_factor_table.h"
#include "flow/supercompressibility.h"

namespace tambro {
namespace {

// Fr = 1 + b / root of (hw * Pf). A Reynolds constant of 0 is no correction,
// whatever the root; a root of 0 under a positive b gives no finite factor.
double reynoldsNumberFactor(double reynoldsConstant, double rootProduct) {
  if (reynoldsConstant == 0) return 1.0;
  return finiteOrZero(1 + reynoldsConstant / rootProduct);
}

// Only a reading without a flow has a reason, the first that explains it.
NoFlowReason reasonOf(const FlowResult& result, bool hasRow,
                      bool outsideCorrelation) {
  if (result.factors.flowRate > 0) return NoFlowReason::None;
  if (!hasRow) return NoFlowReason::NoOrificeFactor;
  if (result.negativeRoots > 0) return NoFlowReason::NegativeRoot;
  if (outsideCorrelation) return NoFlowReason::OutsideZCorrelation;
  return NoFlowReason::NotPositive;
}

FlowResult flowWith(const MeterReading& reading, double reynoldsConstant,
                    const Supercompressibility& z, DomainErrors errors) {
  FlowResult result;
  FlowFactors& f = result.factors;
  f.pressureFactor = finiteOrZero(14.73 / reading.basePressure);
  f.gravityFactor =
      finiteOrZero(checkedSqrt(1 / reading.specificGravity, errors));
  // 520 degrees Rankine (60 F) over the flowing temperature in Rankine.
  f.temperatureFactor = finiteOrZero(
      checkedSqrt(520 / (460 + reading.flowingTemperature), errors));
  // The static pressure is entered as absolute: no atmosphere is added.
  f.absolutePressure = reading.staticPressure;

  // On a miss Fb stays 0 and Fr takes the b it was given.
  const std::optional<OrificeFactorRow> row =
      findOrificeFactor(reading.tubeSize, reading.orificeSize);
  if (row) {
    f.orificeFactor = row->basicFactor;
    reynoldsConstant = row->reynoldsConstant;
  }
  result.reynoldsConstant = reynoldsConstant;

  f.reducedTemperature = z.reducedTemperature;
  f.reducedPressure = z.reducedPressure;
  f.compressibility = z.compressibility;
  f.supercompressibility = finiteOrZero(z.supercompressibility);
  f.expansionFactor = kExpansionFactor;
  f.reynoldsFactor = reynoldsNumberFactor(
      reynoldsConstant,
      checkedSqrt(reading.differential * reading.staticPressure, errors));
  f.rootDifferential = checkedSqrt(reading.differential, errors);
  f.rootPressure = checkedSqrt(f.absolutePressure, errors);

  // One product, multiplied left to right in this order, so that the flow
  // is the same double on every machine; C' is its first seven factors. A
  // product that overflows is no flow.
  f.hourlyConstant =
      finiteOrZero(f.orificeFactor * f.pressureFactor * f.temperatureFactor *
                   f.gravityFactor * f.supercompressibility *
                   f.expansionFactor * f.reynoldsFactor);
  f.dailyVolume =
      finiteOrZero(f.hourlyConstant * 24 * f.rootDifferential * f.rootPressure);
  // A flow that is not above zero (a negative base pressure, a miss in the
  // table under a negative factor) is no result: it is 0, never "-0".
  f.flowRate = f.dailyVolume > 0 ? f.dailyVolume / 1000 : 0.0;

  result.negativeRoots = errors.count;
  result.noFlow = reasonOf(result, row.has_value(), z.outsideCorrelation);
  return result;
}

}  // namespace

FlowResult computeFlow(const MeterReading& reading, double reynoldsConstant) {
  DomainErrors errors;
  const Supercompressibility z = computeSupercompressibility(
      reading.specificGravity, reading.flowingTemperature,
      reading.staticPressure, errors);
  return flowWith(reading, reynoldsConstant, z, errors);
}

FlowResult computeFlowWithSupercompressibility(const MeterReading& reading,
                                               double reynoldsConstant,
                                               double supercompressibility) {
  Supercompressibility z;
  z.supercompressibility = supercompressibility;
  return flowWith(reading, reynoldsConstant, z, DomainErrors{});
}

}  // namespace tambro
