// The GROSS method of AGA Report No. 8 (2017): the compressibility
// factor of natural gas from its relative density and its nitrogen and
// carbon dioxide (method 2). The gas is three pseudo-components, an
// equivalent hydrocarbon, nitrogen and carbon dioxide, in a virial equation
// of state cut after the third coefficient. Plain functions.
#ifndef TAMBRO_FLOW_AGA8_GROSS_H_
#define TAMBRO_FLOW_AGA8_GROSS_H_

#include <optional>

#include "flow/aga8_density_solve.h"

namespace tambro {

// A characterized gas: the mole fractions of the equivalent hydrocarbon,
// nitrogen and carbon dioxide, and the hydrocarbon's molar ideal gross
// heating value at 25 C (kJ/mol).
struct GrossGas {
  double hydrocarbon = 0, nitrogen = 0, carbonDioxide = 0;
  double heatingValue = 0;
};

// The state where a relative density is stated: temperature (K) and
// pressure (kPa).
struct GrossReferenceState {
  double temperature = 0;
  double pressure = 0;
};

// The mixture's second (dm3/mol) and third (dm6/mol2) virial coefficients
// at one temperature.
struct GrossVirials {
  double b = 0;
  double c = 0;
  PressureAndSlope at(double density, double temperature) const;
};

// Method 2: the gas of a real-gas relative density at `reference` and its
// nitrogen and carbon dioxide mole fractions. nullopt when the method
// cannot characterize it: no hydrocarbon left (1 - x_N2 - x_CO2 not above
// 0), the second virial coefficients outside the method at the reference
// temperature, or the loop not settling within 50 passes.
std::optional<GrossGas> characterizeGrossMethod2(
    double relativeDensity, double nitrogen, double carbonDioxide,
    const GrossReferenceState& reference);

// The virial coefficients of `gas` at a temperature (K); nullopt where the
// cross coefficients cannot be formed (B11 B33 below 0, or C111 or C333
// below 0): the gas lies outside the method there.
std::optional<GrossVirials> grossVirials(const GrossGas& gas,
                                         double temperature);

// The density and Z at a temperature (K) and pressure (kPa); nullopt when
// the density solve does not converge.
std::optional<Aga8Density> grossDensity(const GrossVirials& virials,
                                        double temperature, double pressure);

}  // namespace tambro

#endif  // TAMBRO_FLOW_AGA8_GROSS_H_
