// The supercompressibility factor Fpv = sqrt(Zb / Zf) of AGA Report No. 3
// from AGA Report No. 8: Zf at the flowing temperature and static
// pressure, Zb at 60 F and the base pressure, both by DETAIL from a full
// analysis or by GROSS method 2 from the relative density, nitrogen and
// carbon dioxide. Each calculator keeps the last gas's sums and its Zb, so
// that rows that share an analysis and a base pressure pay for them once;
// a result never depends on what came before it.
#ifndef TAMBRO_FLOW_AGA8_SUPERCOMPRESSIBILITY_H_
#define TAMBRO_FLOW_AGA8_SUPERCOMPRESSIBILITY_H_

#include <array>
#include <cstddef>
#include <optional>

#include "flow/aga8_detail.h"
#include "flow/aga8_gross.h"

namespace tambro {

// The readings Fpv takes, in the units of the meter reading.
struct Aga8Conditions {
  double flowingTemperature = 0;  // degrees Fahrenheit
  double staticPressure = 0;      // psia, absolute
  double basePressure = 0;        // psia
};

enum class Aga8Outcome {
  Computed,
  CannotCharacterize,      // GROSS: no equivalent hydrocarbon fits the gas
  DensityDoesNotConverge,  // either density solve
};

struct Aga8Fpv {
  Aga8Outcome outcome = Aga8Outcome::Computed;
  // Only when computed.
  double fpv = 0;
  double zf = 0;
  double zb = 0;
};

// The conversions of AGA Report No. 8 into its units, and the base and
// reference temperature of 60 F and the relative density's 14.73 psia.
inline constexpr double kKilopascalPerPsi = 6.894757293168361;
constexpr double kelvinOfFahrenheit(double f) { return (f + 459.67) / 1.8; }
inline constexpr double kAga8BaseTemperature = kelvinOfFahrenheit(60);
inline constexpr GrossReferenceState kGrossRelativeDensityState = {
    kAga8BaseTemperature, 14.73 * kKilopascalPerPsi};

// A mole-percent analysis in the components' order, as its columns give
// it: each not negative, and the sum within kAnalysisSumLow..High.
using MolePercents = std::array<double, kAga8ComponentCount>;
inline constexpr double kAnalysisSumLow = 99.95;
inline constexpr double kAnalysisSumHigh = 100.05;

struct AnalysisCheck {
  enum class Verdict { Accepted, Negative, SumOffHundred };
  Verdict verdict = Verdict::Accepted;
  std::size_t negativeComponent = 0;  // the first negative one
  double sum = 0;                     // added in the components' order
  Aga8Composition fractions{};        // each percent over the sum
};

// Checks in this order: no percent negative, then the sum.
AnalysisCheck checkAnalysis(const MolePercents& percents);

class DetailFpv {
 public:
  // `fractions` add up to 1, as checkAnalysis gives them.
  Aga8Fpv compute(const Aga8Composition& fractions,
                  const Aga8Conditions& conditions);

 private:
  Aga8Composition fractions_{};
  std::optional<DetailMixture> mixture_;
  double basePressure_ = 0;
  std::optional<std::optional<Aga8Density>> base_;  // at basePressure_
};

class GrossFpv {
 public:
  // The real-gas relative density at 60 F and 14.73 psia and the mole
  // fractions of nitrogen and carbon dioxide.
  Aga8Fpv compute(double relativeDensity, double nitrogen, double carbonDioxide,
                  const Aga8Conditions& conditions);

 private:
  struct Description {
    double relativeDensity, nitrogen, carbonDioxide;
    bool operator==(const Description&) const = default;
  };
  // The base state of the gas, or the outcome that refuses it there.
  struct BaseState {
    Aga8Outcome outcome;
    double z;
  };
  BaseState baseState(double basePressure);

  std::optional<Description> description_;
  std::optional<GrossGas> gas_;  // nullopt: cannot be characterized
  double basePressure_ = 0;
  std::optional<BaseState> base_;  // at basePressure_
};

}  // namespace tambro

#endif  // TAMBRO_FLOW_AGA8_SUPERCOMPRESSIBILITY_H_
