#include "flow/flow_equation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "testing/readings.h"

namespace tambro {
namespace {

// Factor values worked out by hand, each written as the double nearest to
// its decimal value; the factor computed in doubles is that very double.

// Fg for gravity 0.6: the root of 1 / 0.6 = 5 / 3 is 1.29099444873580563.
constexpr double kGravityFactorOfGravity06 = 1.2909944487358056;
// Fr of the 4 x 2 row (b 0.0395) at 25 inches of water and 100 psia: the
// root of 25 x 100 is 50, and 0.0395 / 50 = 0.00079.
constexpr double kReynoldsFactorAtRoot50 = 1.00079;
// The same row at 100 inches and 100 psia: the root of 100 x 100 is 100,
// and 0.0395 / 100 = 0.000395.
constexpr double kReynoldsFactorAtRoot100 = 1.000395;

TEST(ComputeFlowTest, FactorsOfTheWorkedExample) {
  const FlowResult result = computeFlow(kWorkedExampleReading, 0);
  EXPECT_EQ(result.negativeRoots, 0u);
  EXPECT_EQ(result.reynoldsConstant, 0.0395);
  EXPECT_TRUE(result.hasFlow());
  const FlowFactors& f = result.factors;
  EXPECT_EQ(f.orificeFactor, 842.12);
  EXPECT_EQ(f.pressureFactor, 1.0);
  EXPECT_EQ(f.gravityFactor, kGravityFactorOfGravity06);
  EXPECT_EQ(f.temperatureFactor, 1.0);
  EXPECT_EQ(f.absolutePressure, 100.0);
  EXPECT_EQ(f.compressibility, 1.0);
  EXPECT_EQ(f.supercompressibility, 1.0);
  EXPECT_EQ(f.reynoldsFactor, kReynoldsFactorAtRoot50);
  EXPECT_EQ(f.rootDifferential, 5.0);
  EXPECT_EQ(f.rootPressure, 10.0);
  EXPECT_EQ(f.expansionFactor, 1.0);
  EXPECT_EQ(f.hourlyConstant,
            842.12 * kGravityFactorOfGravity06 * kReynoldsFactorAtRoot50);
}

// An 8-inch tube at 514.7 psia: every factor other than Fpb and Y differs
// from 1, and Fpv is from block 1, band c.
constexpr MeterReading kEightInchReading{.tubeSize = 8,
                                         .orificeSize = 2.625,
                                         .basePressure = 14.73,
                                         .flowingTemperature = 68,
                                         .specificGravity = 0.653,
                                         .staticPressure = 514.7,
                                         .differential = 81.5};

// Flows worked out by hand, in decimal arithmetic of thirty digits, from
// the table row, the factor formulas and the Z-factor equations.
TEST(ComputeFlowTest, FlowRatesWorkedOutByHand) {
  const struct {
    const char* where;
    MeterReading reading;
    double mcfd;
  } cases[] = {
      {"the worked example", kWorkedExampleReading, 1305.637333},
      {"an 8-inch tube at 514.7 psia", kEightInchReading, 8852.355180},
  };
  for (const auto& c : cases) {
    const FlowFactors f = computeFlow(c.reading, 0).factors;
    EXPECT_NEAR(f.flowRate, c.mcfd, 1e-6) << c.where;
    EXPECT_NEAR(f.dailyVolume, c.mcfd * 1000, 1e-3) << c.where;
  }
}

// One quantity of the worked example changed, and the one factor that it
// decides.
TEST(ComputeFlowTest, EachQuantityDecidesItsFactor) {
  const struct {
    const char* where;
    MeterReading reading;
    double FlowFactors::*factor;
    double value;
  } cases[] = {
      {"base pressure 14.73",
       readingWith(kWorkedExampleReading, &MeterReading::basePressure, 14.73),
       &FlowFactors::pressureFactor, 1.0},
      {"base pressure 15",
       readingWith(kWorkedExampleReading, &MeterReading::basePressure, 15),
       &FlowFactors::pressureFactor, 0.982},  // 14.73 psia over 15 psia
      {"base pressure -14.73",
       readingWith(kWorkedExampleReading, &MeterReading::basePressure, -14.73),
       &FlowFactors::pressureFactor, -1.0},
      {"temperature 60",
       readingWith(kWorkedExampleReading, &MeterReading::flowingTemperature,
                   60),
       &FlowFactors::temperatureFactor, 1.0},
      {"temperature 100",
       readingWith(kWorkedExampleReading, &MeterReading::flowingTemperature,
                   100),
       // 520 over 560 degrees Rankine is 13 / 14, whose root is
       // 0.963624111659431533.
       &FlowFactors::temperatureFactor, 0.9636241116594315},
      {"b 0.0395, root of hw Pf 100",
       readingWith(kWorkedExampleReading, &MeterReading::differential, 100),
       &FlowFactors::reynoldsFactor, kReynoldsFactorAtRoot100},
      {"b 0 (bore 3.0), root of hw Pf 50",
       readingWith(kWorkedExampleReading, &MeterReading::orificeSize, 3.0),
       &FlowFactors::reynoldsFactor, 1.0},
      {"b 0, root of hw Pf 2",
       {.tubeSize = 4,
        .orificeSize = 3.0,
        .basePressure = 14.73,
        .flowingTemperature = 60,
        .specificGravity = 0.6,
        .staticPressure = 8,
        .differential = 0.5},
       &FlowFactors::reynoldsFactor,
       1.0},
      {"b 0, root of hw Pf 3000",
       {.tubeSize = 4,
        .orificeSize = 3.0,
        .basePressure = 14.73,
        .flowingTemperature = 60,
        .specificGravity = 0.6,
        .staticPressure = 1000,
        .differential = 9000},
       &FlowFactors::reynoldsFactor,
       1.0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(computeFlow(c.reading, 0).factors.*c.factor, c.value) << c.where;
  }
}

void expectEveryFactorFinite(const FlowFactors& f, const char* where) {
  const double values[] = {
      f.orificeFactor,     f.pressureFactor,   f.gravityFactor,
      f.temperatureFactor, f.absolutePressure, f.reducedTemperature,
      f.reducedPressure,   f.compressibility,  f.supercompressibility,
      f.expansionFactor,   f.reynoldsFactor,   f.rootDifferential,
      f.rootPressure,      f.hourlyConstant,   f.dailyVolume,
      f.flowRate,
  };
  for (std::size_t i = 0; i < std::size(values); ++i) {
    EXPECT_TRUE(std::isfinite(values[i])) << where << ": value " << i;
  }
}

using FactorValue = std::pair<double FlowFactors::*, double>;

// Readings without a flow, with no b kept from an earlier reading: the flow
// rate is a plain 0 (never negative, never -0), every factor stays finite,
// each negative root counts once, the reason is the first that holds, and
// the factors listed have the values given.
TEST(ComputeFlowTest, AReadingWithoutAFlowGivesZeroAndItsReason) {
  using enum NoFlowReason;
  const struct {
    const char* where;
    MeterReading reading;
    unsigned negativeRoots;
    NoFlowReason reason;
    std::vector<FactorValue> factors;
  } cases[] = {
      {"a pair that is not in the table",
       kReadingWithoutARow,
       0,
       NoOrificeFactor,
       {{&FlowFactors::orificeFactor, 0.0},
        {&FlowFactors::reynoldsFactor, 1.0}}},
      {"tube size 10",
       readingWith(kWorkedExampleReading, &MeterReading::tubeSize, 10),
       0,
       NoOrificeFactor,
       {{&FlowFactors::orificeFactor, 0.0}}},
      {"negative base pressure",
       readingWith(kWorkedExampleReading, &MeterReading::basePressure, -14.73),
       0,
       NotPositive,
       {{&FlowFactors::pressureFactor, -1.0}}},
      // The product is -0 here.
      {"negative base pressure and no row",
       readingWith(kReadingWithoutARow, &MeterReading::basePressure, -14.73),
       0,
       NoOrificeFactor,
       {{&FlowFactors::pressureFactor, -1.0}}},
      {"negative gravity",
       readingWith(kWorkedExampleReading, &MeterReading::specificGravity, -0.6),
       1,
       NegativeRoot,
       {{&FlowFactors::gravityFactor, 0.0}}},
      {"520 / -40 under the temperature root",
       readingWith(kWorkedExampleReading, &MeterReading::flowingTemperature,
                   -500),
       1,
       NegativeRoot,
       {{&FlowFactors::temperatureFactor, 0.0}}},
      {"negative gravity and temperature",
       {.tubeSize = 4,
        .orificeSize = 2.0,
        .basePressure = 14.73,
        .flowingTemperature = -500,
        .specificGravity = -0.6,
        .staticPressure = 100,
        .differential = 25},
       2,
       NegativeRoot,
       {{&FlowFactors::gravityFactor, 0.0},
        {&FlowFactors::temperatureFactor, 0.0}}},
      // Both negative: the product under the Reynolds root is positive.
      {"negative differential and static pressure",
       {.tubeSize = 4,
        .orificeSize = 2.0,
        .basePressure = 14.73,
        .flowingTemperature = 60,
        .specificGravity = 0.6,
        .staticPressure = -100,
        .differential = -25},
       2,
       NegativeRoot,
       {{&FlowFactors::reynoldsFactor, kReynoldsFactorAtRoot50},
        {&FlowFactors::rootDifferential, 0.0},
        {&FlowFactors::rootPressure, 0.0}}},
      // Opposite signs: b over a root of 0 is no factor at all...
      {"negative differential",
       readingWith(kWorkedExampleReading, &MeterReading::differential, -25),
       2,
       NegativeRoot,
       {{&FlowFactors::reynoldsFactor, 0.0}}},
      {"negative static pressure",
       readingWith(kWorkedExampleReading, &MeterReading::staticPressure, -100),
       2,
       NegativeRoot,
       {{&FlowFactors::reynoldsFactor, 0.0}}},
      // ...while with b = 0 the same root is no correction.
      {"negative differential, b 0",
       {.tubeSize = 4,
        .orificeSize = 3.0,
        .basePressure = 14.73,
        .flowingTemperature = 60,
        .specificGravity = 0.6,
        .staticPressure = 100,
        .differential = -25},
       2,
       NegativeRoot,
       {{&FlowFactors::reynoldsFactor, 1.0}}},
      {"absolute zero: 520 / 0",
       readingWith(kWorkedExampleReading, &MeterReading::flowingTemperature,
                   -460),
       0,
       NotPositive,
       {{&FlowFactors::temperatureFactor, 0.0}}},
      {"no pseudo-critical temperature",
       readingWith(kWorkedExampleReading, &MeterReading::specificGravity,
                   -0.47523358612813815),
       1,
       NegativeRoot,
       {}},
      {"no pseudo-critical pressure",
       readingWith(kWorkedExampleReading, &MeterReading::specificGravity,
                   -4.185771545409634),
       1,
       NegativeRoot,
       {}},
      {"no equation for Z",
       {.tubeSize = 4,
        .orificeSize = 2.0,
        .basePressure = 14.73,
        .flowingTemperature = 40,
        .specificGravity = 1.0,
        .staticPressure = 200,
        .differential = 25},
       0,
       OutsideZCorrelation,
       {{&FlowFactors::supercompressibility, 0.0}}},
      {"pressure factor overflows",
       readingWith(kWorkedExampleReading, &MeterReading::basePressure, 1e-308),
       0,
       NotPositive,
       {{&FlowFactors::pressureFactor, 0.0}}},
      {"gravity factor overflows",
       readingWith(kWorkedExampleReading, &MeterReading::specificGravity,
                   1e-320),
       0,
       NotPositive,
       {{&FlowFactors::gravityFactor, 0.0}}},
      // Fpb near the largest double: the product overflows.
      {"product overflows",
       readingWith(kWorkedExampleReading, &MeterReading::basePressure, 1e-305),
       0,
       NotPositive,
       {}},
  };
  for (const auto& c : cases) {
    const FlowResult result = computeFlow(c.reading, 0);
    EXPECT_EQ(result.negativeRoots, c.negativeRoots) << c.where;
    EXPECT_EQ(result.noFlow, c.reason) << c.where;
    const FlowFactors& f = result.factors;
    expectEveryFactorFinite(f, c.where);
    EXPECT_EQ(f.flowRate, 0.0) << c.where;
    EXPECT_FALSE(std::signbit(f.flowRate)) << c.where;
    for (const auto& [factor, value] : c.factors) {
      EXPECT_EQ(f.*factor, value) << c.where;
    }
  }
}

// A reading whose sizes have no row takes the b it is given for Fr and
// gives it back, so that a caller can keep the last match's; a match gives
// the row's.
TEST(ComputeFlowTest, AMissTakesTheReynoldsConstantGivenAMatchTheRows) {
  const FlowResult miss = computeFlow(kReadingWithoutARow, 0.0395);
  EXPECT_EQ(miss.factors.orificeFactor, 0.0);
  EXPECT_EQ(miss.reynoldsConstant, 0.0395);
  EXPECT_EQ(miss.factors.reynoldsFactor, kReynoldsFactorAtRoot50);
  EXPECT_EQ(miss.noFlow, NoFlowReason::NoOrificeFactor);

  const FlowResult match = computeFlow(
      readingWith(kWorkedExampleReading, &MeterReading::differential, 100),
      0.5);
  EXPECT_EQ(match.reynoldsConstant, 0.0395);
  EXPECT_EQ(match.factors.reynoldsFactor, kReynoldsFactorAtRoot100);
}

// C' continues into the flow bit for bit: a batch that reports C' and the
// flow gives the very doubles the results page shows.
TEST(ComputeFlowTest, TheHourlyConstantIsTheFlowsProductBeforeIts24) {
  const MeterReading readings[] = {
      kWorkedExampleReading,
      kEightInchReading,
      {.tubeSize = 6,
       .orificeSize = 4.5,
       .basePressure = 15.025,
       .flowingTemperature = 0,
       .specificGravity = 0.71,
       .staticPressure = 1234.5,
       .differential = 3.3},
  };
  for (const MeterReading& reading : readings) {
    const FlowFactors f = computeFlow(reading, 0).factors;
    EXPECT_EQ(f.hourlyConstant, f.orificeFactor * f.pressureFactor *
                                    f.temperatureFactor * f.gravityFactor *
                                    f.supercompressibility * f.expansionFactor *
                                    f.reynoldsFactor);
    EXPECT_EQ(f.flowRate, f.hourlyConstant * 24 * f.rootDifferential *
                              f.rootPressure / 1000);
    EXPECT_GT(f.flowRate, 0);
  }
}

// With the correlation's own Fpv given, every factor and the flow are the
// same doubles; the correlation's Tpr, Ppr and Z are not the caller's.
TEST(ComputeFlowTest, AGivenSupercompressibilityTakesThePlaceOfTheCorrelation) {
  const MeterReading reading = kEightInchReading;
  const FlowFactors ours = computeFlow(reading, 0).factors;
  const FlowResult given = computeFlowWithSupercompressibility(
      reading, 0, ours.supercompressibility);
  EXPECT_EQ(given.factors.hourlyConstant, ours.hourlyConstant);
  EXPECT_EQ(given.factors.flowRate, ours.flowRate);
  EXPECT_EQ(given.factors.compressibility, 0.0);
  EXPECT_EQ(given.factors.reducedPressure, 0.0);

  // Conditions the correlation does not cover: a given Fpv still flows.
  const MeterReading cold = readingWith(
      readingWith(kWorkedExampleReading, &MeterReading::specificGravity, 1.0),
      &MeterReading::flowingTemperature, 40);
  const MeterReading coldAt200 =
      readingWith(cold, &MeterReading::staticPressure, 200);
  EXPECT_EQ(computeFlow(coldAt200, 0).noFlow,
            NoFlowReason::OutsideZCorrelation);
  EXPECT_TRUE(
      computeFlowWithSupercompressibility(coldAt200, 0, 1.02).hasFlow());
  EXPECT_EQ(computeFlowWithSupercompressibility(coldAt200, 0, 0).noFlow,
            NoFlowReason::NotPositive);
}

}  // namespace
}  // namespace tambro
