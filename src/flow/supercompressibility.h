// The supercompressibility factor Fpv = sqrt(1 / Z) of AGA Report No. 3,
// with Z from Gopal's Z-factor equations on the pseudo-reduced temperature
// and pressure, estimated from the specific gravity alone.
#ifndef TAMBRO_FLOW_SUPERCOMPRESSIBILITY_H_
#define TAMBRO_FLOW_SUPERCOMPRESSIBILITY_H_

#include "flow/checked_sqrt.h"
#include "gas_measurement.h"

namespace tambro {

// Reads the specific gravity and flowing temperature of the reading and the
// absolute pressure of the factors; writes Tpr, Ppr, Z and Fpv.
void computeSupercompressibility(GasMeasurement& measurement,
                                 DomainErrors& errors);

}  // namespace tambro

#endif  // TAMBRO_FLOW_SUPERCOMPRESSIBILITY_H_
