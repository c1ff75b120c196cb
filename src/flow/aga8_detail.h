// The DETAIL method of AGA Report No. 8 (2017): the compressibility
// factor of natural gas from its full analysis. Plain functions: the
// composition's sums are formed once in a DetailMixture, a temperature's
// powers once in a DetailIsotherm, and each density then costs four
// exponentials.
#ifndef TAMBRO_FLOW_AGA8_DETAIL_H_
#define TAMBRO_FLOW_AGA8_DETAIL_H_

#include <array>
#include <cstddef>
#include <optional>

#include "flow/aga8_density_solve.h"
#include "flow/aga8_detail_tables.h"

namespace tambro {

// Mole fractions in the components' order (kDetailComponents); they are
// taken to add up to 1.
using Aga8Composition = std::array<double, kAga8ComponentCount>;

inline constexpr int kDetailVirialTerms = 18;  // terms 1 to 18
inline constexpr int kDetailSeriesFirst = 12;  // term 13, 0-based
inline constexpr int kDetailSeriesTerms = 46;  // terms 13 to 58

// What the equation of state takes from a composition: no temperature or
// density in it.
class DetailMixture {
 public:
  explicit DetailMixture(const Aga8Composition& fractions);

  double molarMass() const { return molarMass_; }  // g/mol
  // K^3, dm3/mol: the reduced density is k3() * rho.
  double k3() const { return k3_; }
  // Bn of the second virial coefficient B(T) = sum of Bn T^-u_n, n = 1..18.
  const std::array<double, kDetailVirialTerms>& virialSums() const {
    return virialSums_;
  }
  // C*_n of the density series, n = 13..58.
  const std::array<double, kDetailSeriesTerms>& seriesCoefficients() const {
    return seriesCoefficients_;
  }

 private:
  double molarMass_ = 0;
  double k3_ = 0;
  std::array<double, kDetailVirialTerms> virialSums_{};
  std::array<double, kDetailSeriesTerms> seriesCoefficients_{};
};

// Z, P and dP/drho at one density, on one temperature.
struct DetailState {
  double z = 1;
  double pressure = 0;  // kPa
  double slope = 0;     // dP/drho, kPa/(mol/dm3)
};

// A mixture at one temperature (K): B(T) and the C*_n T^-u_n formed, so
// that a density needs no power of the temperature.
class DetailIsotherm {
 public:
  DetailIsotherm(const DetailMixture& mixture, double temperature);

  DetailState at(double density) const;
  PressureAndSlope operator()(double density) const {
    const DetailState state = at(density);
    return {state.pressure, state.slope};
  }

 private:
  double temperature_;
  double k3_;
  double virial_ = 0;  // B(T), dm3/mol
  double linear_ = 0;  // sum of C*_n T^-u_n over n = 13..18
  std::array<double, kDetailSeriesTerms> series_{};  // C*_n T^-u_n
};

// The density and Z at a temperature (K) and pressure (kPa); nullopt when
// the density solve does not converge.
std::optional<Aga8Density> detailDensity(const DetailMixture& mixture,
                                         double temperature, double pressure);

}  // namespace tambro

#endif  // TAMBRO_FLOW_AGA8_DETAIL_H_
