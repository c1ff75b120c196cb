#include "flow/supercompressibility.h"

#include <cmath>

namespace tambro {
namespace {

// Coefficients of Z = Ppr * (A * Tpr + B) + C * Tpr + D for one band.
struct BilinearBand {
  double a, b, c, d;
};

// The bands of one pressure block, by ascending temperature: a 1.05..1.2,
// b 1.2..1.4, c 1.4..2.0, d 2.0..3.0.
using PressureBlock = BilinearBand[4];

constexpr PressureBlock kBlock1 = {{1.6643, -2.2114, -0.3647, 1.4385},
                                   {0.5222, -0.8511, -0.0364, 1.049},
                                   {0.1391, -0.2988, 0.0007, 0.9969},
                                   {0.0295, -0.0825, 0.0009, 0.9967}};
constexpr PressureBlock kBlock2 = {{-1.357, 1.4942, 4.6315, -4.7009},
                                   {0.1717, -0.3232, 0.5869, 0.1229},
                                   {0.0984, -0.2053, 0.0621, 0.858},
                                   {0.0211, -0.0527, 0.0127, 0.9549}};
// B of band d is 0.00391, with five decimals.
constexpr PressureBlock kBlock3 = {{-0.3278, 0.4752, 1.8223, -1.9036},
                                   {-0.2521, 0.3871, 1.6087, -1.6635},
                                   {-0.0284, 0.0625, 0.4714, -0.0011},
                                   {0.0041, 0.00391, 0.0607, 0.7927}};

// The band of blocks 1 to 3 that holds tpr: each includes its upper bound,
// and band a also its lower one. nullptr outside 1.05..3.0.
const BilinearBand* bandFor(const PressureBlock& block, double tpr) {
  if (1.05 <= tpr && tpr <= 1.2) return &block[0];
  if (1.2 < tpr && tpr <= 1.4) return &block[1];
  if (1.4 < tpr && tpr <= 2.0) return &block[2];
  if (2.0 < tpr && tpr <= 3.0) return &block[3];
  return nullptr;
}

std::optional<double> bilinearZ(const PressureBlock& block, double tpr,
                                double ppr) {
  const BilinearBand* band = bandFor(block, tpr);
  if (band == nullptr) return std::nullopt;
  return ppr * (band->a * tpr + band->b) + band->c * tpr + band->d;
}

// The power law of the high-pressure block, for 1.05 <= Tpr <= 3.0.
std::optional<double> highPressureZ(double tpr, double ppr) {
  if (!(1.05 <= tpr && tpr <= 3.0)) return std::nullopt;
  return ppr * std::pow(3.66 * tpr + 0.711, -1.4667) -
         1.637 / (0.319 * tpr + 0.522) + 2.071;
}

}  // namespace

std::optional<double> compressibilityFactor(double tpr, double ppr) {
  // An infinite Ppr would otherwise pass for a very low or a very high
  // pressure; a pseudo-critical value of zero gives no state at all.
  if (!std::isfinite(tpr) || !std::isfinite(ppr)) return std::nullopt;
  if (ppr < 0.2) return 1.0;
  if (ppr <= 1.2) return bilinearZ(kBlock1, tpr, ppr);
  if (ppr <= 2.8) return bilinearZ(kBlock2, tpr, ppr);
  if (ppr <= 5.4) return bilinearZ(kBlock3, tpr, ppr);
  return highPressureZ(tpr, ppr);
}

Supercompressibility computeSupercompressibility(double gravity,
                                                 double temperature,
                                                 double pressure,
                                                 DomainErrors& errors) {
  // Pseudo-critical temperature (degrees Rankine) and pressure (psia) from
  // the gravity alone. 460, not 459.67, turns Fahrenheit into Rankine.
  const double tpr = (temperature + 460) / (332.5754 * gravity + 158.051);
  const double ppr =
      pressure / (671.468 + 19.733 * gravity - 33.61 * (gravity * gravity));
  const std::optional<double> z = compressibilityFactor(tpr, ppr);

  Supercompressibility result;
  result.reducedTemperature = finiteOrZero(tpr);
  result.reducedPressure = finiteOrZero(ppr);
  // Without an equation for these conditions Z is 0, and so is Fpv: the
  // flow comes out 0.
  result.compressibility = z.value_or(0.0);
  result.outsideCorrelation = !z.has_value();
  result.supercompressibility =
      finiteOrZero(checkedSqrt(1 / result.compressibility, errors));
  return result;
}

}  // namespace tambro
