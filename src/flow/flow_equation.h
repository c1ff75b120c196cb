// The daily flow through an orifice meter by the factor method of AGA
// Report No. 3: the basic orifice factor times the pressure base,
// temperature, gravity, supercompressibility, expansion and Reynolds number
// factors, times the roots of the differential and the static pressure,
// times 24 hours. A plain function of the record: it reads the reading and
// writes the factors, and shows nothing.
#ifndef TAMBRO_FLOW_FLOW_EQUATION_H_
#define TAMBRO_FLOW_FLOW_EQUATION_H_

#include "flow/checked_sqrt.h"
#include "gas_measurement.h"

namespace tambro {

// The expansion factor Y: multiplied into the flow and shown like a factor.
inline constexpr double kExpansionFactor = 1.0;

// Computes every factor and the flow rate from the reading into the record.
// The flow rate is above zero, or 0 when the reading has no sensible flow
// (never negative, never -0). Gives the domain
// errors met, for each of which the caller shows kDomainErrorLine.
DomainErrors computeFlow(GasMeasurement& measurement);

}  // namespace tambro

#endif  // TAMBRO_FLOW_FLOW_EQUATION_H_
