// The density of a gas at a given temperature and pressure from an equation
// of state P(T, rho) of AGA Report No. 8: Newton's method on ln rho with
// ln P as the residual, from the ideal-gas density. Shared by the DETAIL and
// GROSS methods; either says when it does not converge instead of falling
// back on the ideal gas.
#ifndef TAMBRO_FLOW_AGA8_DENSITY_SOLVE_H_
#define TAMBRO_FLOW_AGA8_DENSITY_SOLVE_H_

#include <cmath>
#include <optional>

#include "flow/aga8_detail_tables.h"

namespace tambro {

// A solved state: molar density (mol/dm3) and compressibility factor.
struct Aga8Density {
  double density = 0;
  double z = 1;
};

// The pressure (kPa) and its slope dP/drho at constant temperature.
struct PressureAndSlope {
  double pressure = 0;
  double slope = 0;
};

inline constexpr int kAga8DensityPasses = 50;
// The step in ln rho, the relative change in rho, that ends the solve.
inline constexpr double kAga8DensityTolerance = 1e-11;
// A density above this (mol/dm3) is off any gas or liquid branch.
inline constexpr double kAga8DensityLimit = 1000;

// `isotherm(rho)` gives the PressureAndSlope at `temperature` (K). nullopt
// when the iteration leaves the stable branch for good, runs past the
// density limit or does not settle in kAga8DensityPasses steps, and for a
// temperature that is not above 0 or a pressure below 0 (kPa).
template <typename Isotherm>
std::optional<Aga8Density> solveAga8Density(const Isotherm& isotherm,
                                            double temperature,
                                            double pressure) {
  if (!(temperature > 0) || !(pressure >= 0)) return std::nullopt;
  if (pressure == 0) return Aga8Density{};
  const double rt = kAga8GasConstant * temperature;
  const double logPressure = std::log(pressure);
  double rho = pressure / rt;
  double v = std::log(rho);
  for (int pass = 0; pass < kAga8DensityPasses; ++pass) {
    const PressureAndSlope state = isotherm(rho);
    if (state.pressure <= 0 || state.slope <= 0) {
      v -= 0.1;  // off the stable gas branch: about 10 % lower density
    } else {
      const double delta = (std::log(state.pressure) - logPressure) *
                           state.pressure / (rho * state.slope);
      v -= delta;
      if (std::fabs(delta) < kAga8DensityTolerance) {
        rho = std::exp(v);
        return Aga8Density{rho, pressure / (rho * rt)};
      }
    }
    rho = std::exp(v);
    if (!std::isfinite(rho) || rho <= 0 || rho > kAga8DensityLimit) break;
  }
  return std::nullopt;
}

}  // namespace tambro

#endif  // TAMBRO_FLOW_AGA8_DENSITY_SOLVE_H_
