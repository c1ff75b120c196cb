#include "flow/flow_equation.h"

#include <optional>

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

}  // namespace

DomainErrors computeFlow(GasMeasurement& measurement) {
  const MeterReading& reading = measurement.reading;
  FlowFactors& factors = measurement.factors;
  DomainErrors errors;

  // Each factor is stored before the next step reads it; the roots are
  // taken in this order, so the domain errors come in this order too.
  factors.orificeFactor = 0;
  factors.pressureFactor = finiteOrZero(14.73 / reading.basePressure);
  factors.gravityFactor =
      finiteOrZero(checkedSqrt(1 / reading.specificGravity, errors));
  // 520 degrees Rankine (60 F) over the flowing temperature in Rankine.
  factors.temperatureFactor = finiteOrZero(
      checkedSqrt(520 / (460 + reading.flowingTemperature), errors));
  // The static pressure is entered as absolute: no atmosphere is added.
  factors.absolutePressure = reading.staticPressure;

  // On a miss Fb stays 0 and b keeps the value of the last row matched.
  if (std::optional<OrificeFactorRow> row =
          findOrificeFactor(reading.tubeSize, reading.orificeSize)) {
    factors.orificeFactor = row->basicFactor;
    factors.reynoldsConstant = row->reynoldsConstant;
  }

  computeSupercompressibility(measurement, errors);

  factors.reynoldsFactor = reynoldsNumberFactor(
      factors.reynoldsConstant,
      checkedSqrt(reading.differential * reading.staticPressure, errors));
  factors.rootDifferential = checkedSqrt(reading.differential, errors);
  factors.rootPressure = checkedSqrt(factors.absolutePressure, errors);

  // One expression, multiplied left to right in this order, so that the
  // result is the same double on every machine. A product that overflows
  // is no flow.
  factors.dailyVolume = finiteOrZero(
      factors.orificeFactor * factors.pressureFactor *
      factors.temperatureFactor * factors.gravityFactor *
      factors.supercompressibility * kExpansionFactor * factors.reynoldsFactor *
      24 * factors.rootDifferential * factors.rootPressure);
  // A flow that is not above zero (a negative base pressure, a miss in the
  // table under a negative factor) is no result: it is 0, never "-0".
  factors.flowRate = factors.dailyVolume > 0 ? factors.dailyVolume / 1000 : 0.0;
  return errors;
}

}  // namespace tambro
