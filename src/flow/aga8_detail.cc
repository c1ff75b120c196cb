/*
 * Computes Z, the pressure and its slope for a gas mixture in stages, each keeping what the next
 * would otherwise repeat. Products that depend on the tables alone are built once, DetailMixture
 * weights them with the mole fractions, DetailIsotherm multiplies in the powers of the
 * temperature, and at() evaluates one density. detailDensity hands an isotherm to
 * solveAga8Density, which calls it once per Newton pass, so the repeated work depends on the
 * density alone.
 */
#include "flow/aga8_detail.h"

#include <cmath>
#include <cstddef>

namespace tambro {
namespace {

constexpr std::size_t kN = kAga8ComponentCount;

// The largest density exponent b_n and exponent k_n of the series.
constexpr std::size_t kMaxDensityExponent = 9;
// at() sizes its power tables by these two limits and indexes them without a check, so a term with
// a larger exponent needs the limit raised first.
constexpr std::size_t kMaxExponentialPower = 4;

// A term's exponent as an index into a table of powers.
std::size_t index(int exponent) { return static_cast<std::size_t>(exponent); }

// What the tables give for each pair once and for all: the Bn products
// a_n Eeff^u_n (Ki Kj)^(3/2) B*_nij of every pair i <= j, doubled for
// i < j, and the cross terms of K^5, U^5 and G of each listed pair.
struct PairTable {
  // Only rows i * kN + j with i <= j are filled; the others stay 0, so a reader must put the
  // smaller index first.
  std::array<std::array<double, kDetailVirialTerms>, kN * kN> virial{};
  std::array<double, kDetailBinaries.size()> sizeCross{};
  std::array<double, kDetailBinaries.size()> energyCross{};
  std::array<double, kDetailBinaries.size()> orientationCross{};
};

// The binary parameters of every ordered pair, 1 where none is listed.
struct BinaryMatrix {
  std::array<double, kN * kN> energy, orientation;
};

BinaryMatrix buildBinaryMatrix() {
  BinaryMatrix m;
  m.energy.fill(1.0);
  m.orientation.fill(1.0);
  for (const DetailBinary& pair : kDetailBinaries) {
    // Written in both orders, so a lookup does not depend on which way round the pair is listed.
    for (const std::size_t index :
         {pair.i * kN + pair.j, pair.j * kN + pair.i}) {
      m.energy[index] = pair.energy;
      m.orientation[index] = pair.orientation;
    }
  }
  return m;
}

// B*_nij: each factor only where its flag is set, so that no 0^0 arises.
double virialFactor(const DetailTerm& term, const DetailComponent& a,
                    const DetailComponent& b, double orientation) {
  double factor = 1.0;
  if (term.g) factor *= orientation;
  if (term.q) factor *= a.quadrupole * b.quadrupole;
  if (term.f) factor *= std::sqrt(a.highTemperature * b.highTemperature);
  if (term.s) factor *= a.dipole * b.dipole;
  if (term.w) factor *= a.association * b.association;
  return factor;
}

PairTable buildPairTable() {
  const BinaryMatrix binary = buildBinaryMatrix();
  PairTable table;
  for (std::size_t i = 0; i < kN; ++i) {
    for (std::size_t j = i; j < kN; ++j) {
      const DetailComponent& a = kDetailComponents[i];
      const DetailComponent& b = kDetailComponents[j];
      const double energy =
          binary.energy[i * kN + j] * std::sqrt(a.energy * b.energy);
      const double orientation =
          binary.orientation[i * kN + j] * (a.orientation + b.orientation) / 2;
      const double size = std::pow(a.size * b.size, 1.5);
      // The mixture sum runs over ordered pairs, but this loop meets an unlike pair once: x1 x2 +
      // x2 x1 becomes 2 x1 x2.
      const double weight = i == j ? 1.0 : 2.0;
      for (std::size_t n = 0; n < kDetailVirialTerms; ++n) {
        const DetailTerm& term = kDetailTerms[n];
        table.virial[i * kN + j][n] = weight * term.a *
                                      std::pow(energy, term.u) * size *
                                      virialFactor(term, a, b, orientation);
      }
    }
  }
  for (std::size_t p = 0; p < kDetailBinaries.size(); ++p) {
    const DetailBinary& pair = kDetailBinaries[p];
    const DetailComponent& a = kDetailComponents[pair.i];
    const DetailComponent& b = kDetailComponents[pair.j];
    // A correction to the squared sum in DetailMixture, which already holds 2 xi xj (Ki Kj)^2.5
    // for the pair. Adding this term scales that share by the pair's size^5; a parameter of 1
    // gives 0, which is why unlisted pairs need no entry.
    table.sizeCross[p] =
        2 * (std::pow(pair.size, 5) - 1) * std::pow(a.size * b.size, 2.5);
    table.energyCross[p] = 2 * (std::pow(pair.conformalEnergy, 5) - 1) *
                           std::pow(a.energy * b.energy, 2.5);
    // The plain sum of xi Gi equals the double sum of xi xj (Gi + Gj) / 2 only when the fractions
    // add up to 1, so this correction relies on that.
    table.orientationCross[p] =
        2 * (pair.orientation - 1) * (a.orientation + b.orientation) / 2;
  }
  return table;
}

const PairTable& pairTable() {
  // Built at the first call; C++ initialises a local static once, even when several threads arrive
  // together.
  static const PairTable table = buildPairTable();
  return table;
}

// T^-u for the half-integer exponents u of the terms, from powers of 1/T
// and of T and one square root rather than a pow call each.
std::array<double, kDetailTerms.size()> temperaturePowers(double t) {
  // The largest whole powers the tables below can serve; a term whose u needs more would index
  // past them.
  constexpr std::size_t kMaxPositive = 23, kMaxNegative = 13;
  std::array<double, kMaxPositive + 1> inverse{};  // T^-k
  std::array<double, kMaxNegative + 1> direct{};   // T^k
  inverse[0] = direct[0] = 1.0;
  const double r = 1.0 / t;
  for (std::size_t k = 1; k <= kMaxPositive; ++k)
    inverse[k] = inverse[k - 1] * r;
  for (std::size_t k = 1; k <= kMaxNegative; ++k) direct[k] = direct[k - 1] * t;
  const double rootInverse = std::sqrt(r);
  std::array<double, kDetailTerms.size()> powers{};
  for (std::size_t n = 0; n < kDetailTerms.size(); ++n) {
    const int twice = static_cast<int>(2 * kDetailTerms[n].u);
    // Rounds u down, also below zero, where integer division would round toward zero. For u =
    // -0.5, twice is -1 and whole is -1, so T^1 times T^-0.5 gives T^0.5, which is T^-u.
    const int whole = twice >= 0 ? twice / 2 : -((1 - twice) / 2);
    double power = whole >= 0 ? inverse[index(whole)] : direct[index(-whole)];
    if (twice - 2 * whole == 1) power *= rootInverse;
    powers[n] = power;
  }
  return powers;
}

}  // namespace

DetailMixture::DetailMixture(const Aga8Composition& fractions) {
  const Aga8Composition& x = fractions;
  const PairTable& table = pairTable();
  double sizeSum = 0, energySum = 0, orientation = 0, quadrupole = 0,
         highTemperature = 0;
  for (std::size_t i = 0; i < kN; ++i) {
    const DetailComponent& c = kDetailComponents[i];
    molarMass_ += x[i] * c.molarMass;
    sizeSum += x[i] * std::pow(c.size, 2.5);
    energySum += x[i] * std::pow(c.energy, 2.5);
    orientation += x[i] * c.orientation;
    quadrupole += x[i] * c.quadrupole;
    highTemperature += x[i] * x[i] * c.highTemperature;
  }
  double size5 = sizeSum * sizeSum, energy5 = energySum * energySum;
  for (std::size_t p = 0; p < kDetailBinaries.size(); ++p) {
    const double xx = x[kDetailBinaries[p].i] * x[kDetailBinaries[p].j];
    size5 += xx * table.sizeCross[p];
    energy5 += xx * table.energyCross[p];
    orientation += xx * table.orientationCross[p];
  }
  for (std::size_t i = 0; i < kN; ++i) {
    // An absent component contributes nothing to any pair, so its rows are skipped to save work.
    if (x[i] == 0) continue;
    for (std::size_t j = i; j < kN; ++j) {
      if (x[j] == 0) continue;
      const double xx = x[i] * x[j];
      const auto& products = table.virial[i * kN + j];
      for (std::size_t n = 0; n < kDetailVirialTerms; ++n)
        virialSums_[n] += xx * products[n];
    }
  }
  // size5 is K^5, so the power 0.6 gives K^3; in the same way 0.2 turns U^5 into U.
  k3_ = std::pow(size5, 0.6);
  const double energy = std::pow(energy5, 0.2);
  for (std::size_t n = 0; n < kDetailSeriesTerms; ++n) {
    const DetailTerm& term = kDetailTerms[kDetailSeriesFirst + n];
    double c = term.a * std::pow(energy, term.u);
    if (term.g) c *= orientation;
    if (term.q) c *= quadrupole * quadrupole;
    if (term.f) c *= highTemperature;
    seriesCoefficients_[n] = c;
  }
}

DetailIsotherm::DetailIsotherm(const DetailMixture& mixture, double temperature)
    : temperature_(temperature), k3_(mixture.k3()) {
  const auto powers = temperaturePowers(temperature);
  for (std::size_t n = 0; n < kDetailVirialTerms; ++n)
    virial_ += mixture.virialSums()[n] * powers[n];
  for (std::size_t n = 0; n < kDetailSeriesTerms; ++n) {
    series_[n] =
        mixture.seriesCoefficients()[n] * powers[kDetailSeriesFirst + n];
    // Terms 13 to 18, n = 0 to 5 here, belong to both the virial sum and the series. Their sum is
    // kept so that at() can take their linear part out again.
    if (kDetailSeriesFirst + n < kDetailVirialTerms) linear_ += series_[n];
  }
}

// The slope comes from the same loop as Z: P = rho RT Z, so dP/drho = RT (Z + rho dZ/drho). A part
// linear in rho therefore counts twice, and a series term beta h adds beta h + h (beta^2 - c k^2
// y), since rho dh/drho = beta h.
DetailState DetailIsotherm::at(double density) const {
  const double reduced = k3_ * density;
  std::array<double, kMaxDensityExponent + 1> reducedPower{};
  reducedPower[0] = 1.0;
  for (std::size_t b = 1; b <= kMaxDensityExponent; ++b)
    reducedPower[b] = reducedPower[b - 1] * reduced;
  std::array<double, kMaxExponentialPower + 1> decay{};
  // Terms with c = 0 look up this entry and so get no exponential. The index c * k gives exp(-c y)
  // only while c is 0 or 1.
  decay[0] = 1.0;
  for (std::size_t k = 1; k <= kMaxExponentialPower; ++k)
    decay[k] = std::exp(-reducedPower[k]);

  // Z - 1 = L + sum of beta_n h_n, with L the part linear in the density.
  const double linear = virial_ * density - reduced * linear_;
  double zMinusOne = linear, slopeSum = 2 * linear;
  for (std::size_t n = 0; n < kDetailSeriesTerms; ++n) {
    const DetailTerm& term = kDetailTerms[kDetailSeriesFirst + n];
    const double y = reducedPower[index(term.k)];
    const double h = series_[n] * reducedPower[index(term.b)] *
                     decay[index(term.c * term.k)];
    const double ck = term.c * term.k;
    const double beta = term.b - ck * y;
    zMinusOne += beta * h;
    slopeSum += h * (beta * beta + beta - ck * term.k * y);
  }
  const double rt = kAga8GasConstant * temperature_;
  return {1 + zMinusOne, density * rt * (1 + zMinusOne), rt * (1 + slopeSum)};
}

std::optional<Aga8Density> detailDensity(const DetailMixture& mixture,
                                         double temperature, double pressure) {
  // The isotherm is formed before the solver checks the temperature. At 0 K or below its powers
  // may be infinite or NaN, but the solver returns nullopt without evaluating it.
  return solveAga8Density(DetailIsotherm(mixture, temperature), temperature,
                          pressure);
}

}  // namespace tambro
