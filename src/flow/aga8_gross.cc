/*
 * Gets the density and Z of a natural gas in steps that feed each other. The characterization
 * finds the heating value at which the hydrocarbon makes the gas match its relative density, the
 * virial step turns that gas into B and C at one temperature, and the density step solves the
 * pressure equation with them. The second virial coefficient serves both of the first two steps.
 * No state is kept between calls, and a failed step returns nullopt.
 */
#include "flow/aga8_gross.h"

#include <cmath>

#include "flow/aga8_detail_tables.h"
#include "flow/aga8_gross_tables.h"

namespace tambro {
namespace {

constexpr int kCharacterizationPasses = 50;
// Tight, so that Z at line conditions carries no error of the loop.
constexpr double kCharacterizationTolerance = 1e-12;

double quadraticInHeatingValue(
    const std::array<TemperatureQuadratic, 3>& coefficients, double t,
    double h) {
  return coefficients[0].at(t) + coefficients[1].at(t) * h +
         coefficients[2].at(t) * h * h;
}

// Bmix; nullopt when B11 B33 is below 0, even without carbon dioxide, or
// cannot be formed.
std::optional<double> secondVirial(const GrossGas& gas, double t) {
  const double b11 =
      quadraticInHeatingValue(kGrossHydrocarbonB, t, gas.heatingValue);
  const double b22 = kGrossBN2N2.at(t);
  const double b23 = kGrossBN2CO2.at(t);
  const double b33 = kGrossBCO2CO2.at(t);
  // The negated comparison also catches a NaN product, before the square root below.
  if (!(b11 * b33 >= 0)) return std::nullopt;
  const double offset = kGrossBN2FactorT - t;
  // The factor is smallest at 320 K, 0.72; at 300 K it is 0.72 + 0.00001875 * 400 = 0.7275.
  const double b12 =
      (kGrossBN2Factor0 + kGrossBN2Factor1 * offset * offset) * (b11 + b22) / 2;
  const double b13 = kGrossBCO2Factor * std::sqrt(b11 * b33);
  const double x1 = gas.hydrocarbon, x2 = gas.nitrogen, x3 = gas.carbonDioxide;
  return x1 * x1 * b11 + x2 * x2 * b22 + x3 * x3 * b33 + 2 * x1 * x2 * b12 +
         2 * x1 * x3 * b13 + 2 * x2 * x3 * b23;
}

// Cmix; nullopt when C111 or C333 is below 0 or cannot be formed.
std::optional<double> thirdVirial(const GrossGas& gas, double t) {
  const double c111 =
      quadraticInHeatingValue(kGrossHydrocarbonC, t, gas.heatingValue);
  const double c222 = kGrossCN2N2N2.at(t);
  const double c223 = kGrossCN2N2CO2.at(t);
  const double c233 = kGrossCN2CO2CO2.at(t);
  const double c333 = kGrossCCO2CO2CO2.at(t);
  // C333 is tested even for a gas without carbon dioxide: at 500 K it is 0.0020513 + 0.017444 -
  // 0.02092575, about -0.00143, so every gas is refused there.
  if (!(c111 >= 0) || !(c333 >= 0)) return std::nullopt;
  const double nitrogenFactor =
      kGrossCN2Factor0 + kGrossCN2Factor1 * (t - kGrossCN2FactorT);
  const double c112 = nitrogenFactor * std::cbrt(c111 * c111 * c222);
  const double c122 = nitrogenFactor * std::cbrt(c111 * c222 * c222);
  const double c113 = kGrossCCO2Factor * std::cbrt(c111 * c111 * c333);
  const double c133 = kGrossCCO2Factor * std::cbrt(c111 * c333 * c333);
  const double c123 = kGrossCN2CO2Factor * std::cbrt(c111 * c222 * c333);
  const double x1 = gas.hydrocarbon, x2 = gas.nitrogen, x3 = gas.carbonDioxide;
  // The factors 3 and 6 count the orderings of each triple of components, so a pure gas keeps just
  // its own C.
  return x1 * x1 * x1 * c111 + x2 * x2 * x2 * c222 + x3 * x3 * x3 * c333 +
         3 * x1 * x1 * x2 * c112 + 3 * x1 * x2 * x2 * c122 +
         3 * x1 * x1 * x3 * c113 + 3 * x1 * x3 * x3 * c133 +
         3 * x2 * x2 * x3 * c223 + 3 * x2 * x3 * x3 * c233 +
         6 * x1 * x2 * x3 * c123;
}

}  // namespace

// The slope is the derivative of the pressure by density; at density 0 the pair is 0 and RT.
PressureAndSlope GrossVirials::at(double density, double temperature) const {
  const double rt = kAga8GasConstant * temperature;
  const double bRho = b * density, cRho2 = c * density * density;
  return {density * rt * (1 + bRho + cRho2), rt * (1 + 2 * bRho + 3 * cRho2)};
}

std::optional<GrossGas> characterizeGrossMethod2(
    double relativeDensity, double nitrogen, double carbonDioxide,
    const GrossReferenceState& reference) {
  GrossGas gas;
  gas.nitrogen = nitrogen;
  gas.carbonDioxide = carbonDioxide;
  gas.hydrocarbon = 1 - nitrogen - carbonDioxide;
  // Refuses NaN too, and keeps the division by this fraction below from meeting 0.
  if (!(gas.hydrocarbon > 0)) return std::nullopt;

  const double td = reference.temperature, pd = reference.pressure;
  const double pressureOverRt = pd / (kAga8GasConstant * td);
  const double zAir = 1 + kGrossAirB.at(td) * pressureOverRt;
  const double nitrogenMass = kDetailComponents[kAga8Nitrogen].molarMass;
  const double carbonDioxideMass =
      kDetailComponents[kAga8CarbonDioxide].molarMass;
  double z = 1;
  // Fixed-point loop from the ideal gas, Z = 1: Z gives the molar mass, that the heating value,
  // and that B and the next Z.
  for (int pass = 0; pass < kCharacterizationPasses; ++pass) {
    const double molarMass = relativeDensity * z * kGrossAirMolarMass / zAir;
    const double hydrocarbonMass = (molarMass - nitrogen * nitrogenMass -
                                    carbonDioxide * carbonDioxideMass) /
                                   gas.hydrocarbon;
    // Inverts M = G1 + G2 H: 16.043 g/mol gives 18.752328 / 0.021062199, about 890.3 kJ/mol.
    gas.heatingValue = (hydrocarbonMass - kGrossG1) / kGrossG2;
    const std::optional<double> b = secondVirial(gas, td);
    if (!b) return std::nullopt;
    const double next = 1 + *b * pressureOverRt;
    // The heating value returned was formed from z, not from next.
    if (std::fabs(next - z) < kCharacterizationTolerance) return gas;
    z = next;
  }
  return std::nullopt;
}

std::optional<GrossVirials> grossVirials(const GrossGas& gas,
                                         double temperature) {
  const std::optional<double> b = secondVirial(gas, temperature);
  const std::optional<double> c = thirdVirial(gas, temperature);
  if (!b || !c) return std::nullopt;
  return GrossVirials{*b, *c};
}

// The virials must be those of this same temperature, which GrossVirials does not record.
std::optional<Aga8Density> grossDensity(const GrossVirials& virials,
                                        double temperature, double pressure) {
  return solveAga8Density(
      [&](double density) { return virials.at(density, temperature); },
      temperature, pressure);
}

}  // namespace tambro
