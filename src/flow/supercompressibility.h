// The supercompressibility factor Fpv = sqrt(1 / Z) of AGA Report No. 3,
// with Z from Gopal's Z-factor equations on the pseudo-reduced temperature
// and pressure, estimated from the specific gravity alone. Fpv is always a
// finite number: 0 where the equations give no Z.
#ifndef TAMBRO_FLOW_SUPERCOMPRESSIBILITY_H_
#define TAMBRO_FLOW_SUPERCOMPRESSIBILITY_H_

#include <optional>

#include "flow/checked_sqrt.h"
#include "gas_measurement.h"

namespace tambro {

// Reads the specific gravity and flowing temperature of the reading and the
// absolute pressure of the factors; writes Tpr, Ppr, Z and Fpv. Where no
// equation covers the conditions, or Tpr or Ppr cannot be formed (a
// pseudo-critical value of zero), Z and Fpv are 0 and Tpr or Ppr that could
// not be formed is 0: nothing is carried over from an earlier reading.
void computeSupercompressibility(GasMeasurement& measurement,
                                 DomainErrors& errors);

// Z at a pseudo-reduced temperature and pressure: 1 below Ppr 0.2, else the
// equation of the pressure block and temperature band that holds them.
// nullopt when no equation applies (Tpr below 1.05 or above 3.0 with Ppr of
// 0.2 or more) or when either value is not a finite number.
std::optional<double> compressibilityFactor(double tpr, double ppr);

}  // namespace tambro

#endif  // TAMBRO_FLOW_SUPERCOMPRESSIBILITY_H_
