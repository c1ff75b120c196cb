// The daily flow through an orifice meter by the factor method of AGA
// Report No. 3: the basic orifice factor times the pressure base,
// temperature, gravity, supercompressibility, expansion and Reynolds number
// factors, times the roots of the differential and the static pressure,
// times 24 hours. Pure functions of a reading: they show nothing and keep
// nothing, so one reading's result never depends on another's.
#ifndef TAMBRO_FLOW_FLOW_EQUATION_H_
#define TAMBRO_FLOW_FLOW_EQUATION_H_

#include "flow/flow_result.h"
#include "gas_measurement.h"

namespace tambro {

// The expansion factor Y: multiplied into the flow and shown like a factor.
inline constexpr double kExpansionFactor = 1.0;

// Every factor and the flow rate of a reading, Fpv from the Z-factor
// correlation on the gravity. reynoldsConstant is the b that Fr takes when
// the sizes have no table row. The flow rate is above zero, or 0 (never
// negative, never -0) with the reason there is no flow.
[[nodiscard]] FlowResult computeFlow(const MeterReading& reading,
                                     double reynoldsConstant);

// The same computation with Fpv found by the caller (from a gas analysis,
// say): Tpr, Ppr and Z stay 0, and the reason is never OutsideZCorrelation.
[[nodiscard]] FlowResult computeFlowWithSupercompressibility(
    const MeterReading& reading, double reynoldsConstant,
    double supercompressibility);

}  // namespace tambro

#endif  // TAMBRO_FLOW_FLOW_EQUATION_H_
