// The supercompressibility factor Fpv = sqrt(1 / Z) of AGA Report No. 3,
// with Z from Gopal's Z-factor equations on the pseudo-reduced temperature
// and pressure, estimated from the specific gravity alone. Fpv is always a
// finite number: 0 where the equations give no Z.
#ifndef TAMBRO_FLOW_SUPERCOMPRESSIBILITY_H_
#define TAMBRO_FLOW_SUPERCOMPRESSIBILITY_H_

#include <optional>

#include "flow/checked_sqrt.h"

namespace tambro {

struct Supercompressibility {
  double reducedTemperature = 0;    // Tpr
  double reducedPressure = 0;       // Ppr
  double compressibility = 0;       // Z
  double supercompressibility = 0;  // Fpv
  bool outsideCorrelation = false;  // no equation gave Z
};

// Tpr, Ppr, Z and Fpv at a specific gravity, a flowing temperature (F) and
// an absolute pressure (psia). Where no equation covers the conditions, or
// Tpr or Ppr cannot be formed (a pseudo-critical value of zero), Z and Fpv
// are 0 and Tpr or Ppr that could not be formed is 0.
[[nodiscard]] Supercompressibility computeSupercompressibility(
    double gravity, double temperature, double pressure, DomainErrors& errors);

// Z at a pseudo-reduced temperature and pressure: 1 below Ppr 0.2, else the
// equation of the pressure block and temperature band that holds them.
// nullopt when no equation applies (Tpr below 1.05 or above 3.0 with Ppr of
// 0.2 or more) or when either value is not a finite number.
std::optional<double> compressibilityFactor(double tpr, double ppr);

}  // namespace tambro

#endif  // TAMBRO_FLOW_SUPERCOMPRESSIBILITY_H_
