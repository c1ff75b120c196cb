#include "flow/flow_equation.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tambro {
namespace {

// The worked example: a 4-inch tube with a 2-inch bore (Fb 842.12,
// b 0.0395), base pressure 14.73 psia, 60 F, gravity 0.6, 100 psia and
// 25 inches of water.
MeterReading workedExample() {
  MeterReading r;
  r.tubeSize = 4;
  r.orificeSize = 2.0;
  r.basePressure = 14.73;
  r.flowingTemperature = 60;
  r.specificGravity = 0.6;
  r.staticPressure = 100;
  r.differential = 25;
  return r;
}

// Q of the worked example, multiplied out in the order of the factor
// method: Fb Fpb Ftf Fg Fpv Y Fr 24 root(hw) root(P), where Fpb, Ftf, Fpv
// and Y are exactly 1.
double workedExampleDailyVolume() {
  return 842.12 * 1.0 * 1.0 * std::sqrt(1 / 0.6) * 1.0 * 1.0 *
         (1 + 0.0395 / 50) * 24 * 5.0 * 10.0;
}

GasMeasurement measurementOf(const MeterReading& reading) {
  GasMeasurement m;
  m.reading = reading;
  return m;
}

TEST(ComputeFlowTest, WorkedExampleToTheLastBit) {
  GasMeasurement m = measurementOf(workedExample());
  const DomainErrors errors = computeFlow(m);
  const FlowFactors& f = m.factors;
  EXPECT_EQ(errors.count, 0u);
  EXPECT_EQ(f.orificeFactor, 842.12);
  EXPECT_EQ(f.reynoldsConstant, 0.0395);
  EXPECT_EQ(f.pressureFactor, 1.0);
  EXPECT_EQ(f.gravityFactor, std::sqrt(1 / 0.6));
  EXPECT_EQ(f.temperatureFactor, 1.0);
  EXPECT_EQ(f.absolutePressure, 100.0);
  EXPECT_EQ(f.compressibility, 1.0);
  EXPECT_EQ(f.supercompressibility, 1.0);
  EXPECT_EQ(f.reynoldsFactor, 1 + 0.0395 / 50);
  EXPECT_EQ(f.rootDifferential, 5.0);
  EXPECT_EQ(f.rootPressure, 10.0);
  EXPECT_EQ(f.dailyVolume, workedExampleDailyVolume());
  EXPECT_EQ(f.flowRate, workedExampleDailyVolume() / 1000);
  // Worked out by hand: about 1305.637 mcfd.
  EXPECT_NEAR(f.flowRate, 1305.637333, 1e-6);
  EXPECT_EQ(kExpansionFactor, 1.0);
}

TEST(ComputeFlowTest, MultipliesTheFactorsInTheirWrittenOrder) {
  // A reading whose product rounds to another double when two neighbouring
  // factors trade places or the roots are grouped first.
  MeterReading reading;
  reading.tubeSize = 8;
  reading.orificeSize = 2.625;
  reading.basePressure = 14.73;
  reading.flowingTemperature = 68;
  reading.specificGravity = 0.653;
  reading.staticPressure = 514.7;
  reading.differential = 81.5;
  GasMeasurement m = measurementOf(reading);
  computeFlow(m);
  const FlowFactors& f = m.factors;
  EXPECT_EQ(f.dailyVolume, f.orificeFactor * f.pressureFactor *
                               f.temperatureFactor * f.gravityFactor *
                               f.supercompressibility * 1.0 * f.reynoldsFactor *
                               24 * f.rootDifferential * f.rootPressure);
  EXPECT_EQ(f.flowRate, f.dailyVolume / 1000);
  // Worked out by hand: about 8852.355 mcfd.
  EXPECT_NEAR(f.flowRate, 8852.355180, 1e-6);
}

TEST(ComputeFlowTest, PressureBaseFactor) {
  const struct {
    double basePressure, factor;
  } cases[] = {{14.73, 1.0}, {15, 14.73 / 15}, {-14.73, -1.0}};
  for (const auto& c : cases) {
    MeterReading reading = workedExample();
    reading.basePressure = c.basePressure;
    GasMeasurement m = measurementOf(reading);
    computeFlow(m);
    EXPECT_EQ(m.factors.pressureFactor, c.factor) << c.basePressure;
  }
}

// A negative base pressure makes the product negative, and a miss in the
// table under it makes it -0: neither is a flow, both give a plain 0.
TEST(ComputeFlowTest, AFlowThatIsNotAboveZeroIsZero) {
  for (double orifice : {2.0, 2.875}) {
    MeterReading reading = workedExample();
    reading.basePressure = -14.73;
    reading.orificeSize = orifice;
    GasMeasurement m = measurementOf(reading);
    computeFlow(m);
    EXPECT_EQ(m.factors.pressureFactor, -1.0);
    EXPECT_EQ(m.factors.flowRate, 0.0) << orifice;
    EXPECT_FALSE(std::signbit(m.factors.flowRate)) << orifice;
  }
}

TEST(ComputeFlowTest, FlowingTemperatureFactor) {
  const struct {
    double temperature, factor;
  } cases[] = {{60, 1.0}, {100, std::sqrt(520.0 / 560.0)}};
  for (const auto& c : cases) {
    MeterReading reading = workedExample();
    reading.flowingTemperature = c.temperature;
    GasMeasurement m = measurementOf(reading);
    computeFlow(m);
    EXPECT_EQ(m.factors.temperatureFactor, c.factor) << c.temperature;
  }
}

TEST(ComputeFlowTest, ReynoldsNumberFactor) {
  const struct {
    const char* where;
    double orifice, differential, staticPressure, factor;
  } cases[] = {
      {"b 0.0395, root 50", 2.0, 25, 100, 1 + 0.0395 / 50},
      {"b 0.0395, root 100", 2.0, 100, 100, 1 + 0.0395 / 100},
      {"b 0, root 50", 3.0, 25, 100, 1.0},
      {"b 0, root 2", 3.0, 0.5, 8, 1.0},
      {"b 0, root 3000", 3.0, 9000, 1000, 1.0},
  };
  for (const auto& c : cases) {
    MeterReading reading = workedExample();
    reading.orificeSize = c.orifice;
    reading.differential = c.differential;
    reading.staticPressure = c.staticPressure;
    GasMeasurement m = measurementOf(reading);
    computeFlow(m);
    EXPECT_EQ(m.factors.reynoldsFactor, c.factor) << c.where;
  }
}

TEST(ComputeFlowTest, AMissOnTheFirstReadingHasNoReynoldsCorrection) {
  MeterReading reading = workedExample();
  reading.orificeSize = 2.875;
  GasMeasurement m = measurementOf(reading);
  computeFlow(m);
  EXPECT_EQ(m.factors.orificeFactor, 0.0);
  EXPECT_EQ(m.factors.reynoldsConstant, 0.0);
  EXPECT_EQ(m.factors.reynoldsFactor, 1.0);
  EXPECT_EQ(m.factors.dailyVolume, 0.0);
  EXPECT_EQ(m.factors.flowRate, 0.0);
}

TEST(ComputeFlowTest, AMissKeepsTheReynoldsConstantOfTheLastMatch) {
  GasMeasurement m = measurementOf(workedExample());
  computeFlow(m);
  m.reading.orificeSize = 2.875;  // no such bore in a 4-inch tube
  computeFlow(m);
  EXPECT_EQ(m.factors.orificeFactor, 0.0);
  EXPECT_EQ(m.factors.reynoldsConstant, 0.0395);
  EXPECT_EQ(m.factors.reynoldsFactor, 1 + 0.0395 / 50);
  EXPECT_EQ(m.factors.flowRate, 0.0);

  // A new measurement in the same run: still the b of the last match.
  m.reading = workedExample();
  m.reading.tubeSize = 5;
  m.reading.differential = 100;
  computeFlow(m);
  EXPECT_EQ(m.factors.reynoldsConstant, 0.0395);
  EXPECT_EQ(m.factors.reynoldsFactor, 1 + 0.0395 / 100);
}

TEST(ComputeFlowTest, TheKeptReynoldsConstantIsTheOneInTheRecord) {
  // Two records computed one after the other: each miss uses its own b.
  MeterReading miss = workedExample();
  miss.orificeSize = 2.875;
  GasMeasurement withB = measurementOf(miss);
  withB.factors.reynoldsConstant = 0.0395;
  GasMeasurement fresh = measurementOf(miss);
  computeFlow(withB);
  computeFlow(fresh);
  EXPECT_EQ(withB.factors.reynoldsFactor, 1 + 0.0395 / 50);
  EXPECT_EQ(fresh.factors.reynoldsFactor, 1.0);
}

TEST(ComputeFlowTest, TheOrificeFactorIsClearedBeforeTheLookup) {
  GasMeasurement m = measurementOf(workedExample());
  m.factors.orificeFactor = 842.12;  // left by an earlier reading
  m.reading.tubeSize = 10;
  computeFlow(m);
  EXPECT_EQ(m.factors.orificeFactor, 0.0);
  EXPECT_EQ(m.factors.flowRate, 0.0);
}

TEST(ComputeFlowTest, CountsOneDomainErrorForEachNegativeRoot) {
  const struct {
    const char* where;
    double gravity, temperature, staticPressure, differential;
    unsigned errors;
  } cases[] = {
      {"the worked example", 0.6, 60, 100, 25, 0},
      {"negative gravity", -0.6, 60, 100, 25, 1},
      {"below absolute zero", 0.6, -500, 100, 25, 1},
      {"both negative gravity and temperature", -0.6, -500, 100, 25, 2},
      {"negative differential and pressure", 0.6, 60, -100, -25, 2},
      {"negative differential", 0.6, 60, 100, -25, 2},
      {"negative pressure", 0.6, 60, -100, 25, 2},
  };
  for (const auto& c : cases) {
    MeterReading reading = workedExample();
    reading.specificGravity = c.gravity;
    reading.flowingTemperature = c.temperature;
    reading.staticPressure = c.staticPressure;
    reading.differential = c.differential;
    GasMeasurement m = measurementOf(reading);
    EXPECT_EQ(computeFlow(m).count, c.errors) << c.where;
    if (c.errors > 0) {
      EXPECT_EQ(m.factors.flowRate, 0.0) << c.where;
    }
  }
}

TEST(ComputeFlowTest, ANegativeRootMakesItsFactorZero) {
  MeterReading reading = workedExample();
  reading.specificGravity = -0.6;
  GasMeasurement gravity = measurementOf(reading);
  computeFlow(gravity);
  EXPECT_EQ(gravity.factors.gravityFactor, 0.0);

  reading = workedExample();
  reading.flowingTemperature = -500;  // 520 / -40
  GasMeasurement temperature = measurementOf(reading);
  computeFlow(temperature);
  EXPECT_EQ(temperature.factors.temperatureFactor, 0.0);

  // Both negative: the product under the Reynolds root is positive.
  reading = workedExample();
  reading.differential = -25;
  reading.staticPressure = -100;
  GasMeasurement both = measurementOf(reading);
  computeFlow(both);
  EXPECT_EQ(both.factors.reynoldsFactor, 1 + 0.0395 / 50);
  EXPECT_EQ(both.factors.rootDifferential, 0.0);
  EXPECT_EQ(both.factors.rootPressure, 0.0);
}

void expectEveryFactorFinite(const FlowFactors& f, const char* where) {
  const double values[] = {
      f.orificeFactor,        f.reynoldsConstant,  f.pressureFactor,
      f.gravityFactor,        f.temperatureFactor, f.absolutePressure,
      f.reducedTemperature,   f.reducedPressure,   f.compressibility,
      f.supercompressibility, f.reynoldsFactor,    f.rootDifferential,
      f.rootPressure,         f.dailyVolume,       f.flowRate,
  };
  for (std::size_t i = 0; i < std::size(values); ++i) {
    EXPECT_TRUE(std::isfinite(values[i])) << where << ": value " << i;
  }
}

TEST(ComputeFlowTest, AReadingWithoutAFiniteFlowGivesZero) {
  const struct {
    const char* where;
    double orifice, basePressure, temperature, gravity;
    double staticPressure, differential;
  } cases[] = {
      {"absolute zero", 2.0, 14.73, -460, 0.6, 100, 25},
      {"negative differential", 2.0, 14.73, 60, 0.6, 100, -25},
      {"negative static pressure", 2.0, 14.73, 60, 0.6, -100, 25},
      {"no pseudo-critical temperature", 2.0, 14.73, 60, -0.47523358612813815,
       100, 25},
      {"no pseudo-critical pressure", 2.0, 14.73, 60, -4.185771545409634, 100,
       25},
      {"no equation for Z", 2.0, 14.73, 40, 1.0, 200, 25},
      {"pressure factor overflows", 2.0, 1e-308, 60, 0.6, 100, 25},
      {"gravity factor overflows", 2.0, 14.73, 60, 1e-320, 100, 25},
      {"product overflows", 2.0, 1e-305, 60, 0.6, 100, 25},
  };
  for (const auto& c : cases) {
    MeterReading reading = workedExample();
    reading.orificeSize = c.orifice;
    reading.basePressure = c.basePressure;
    reading.flowingTemperature = c.temperature;
    reading.specificGravity = c.gravity;
    reading.staticPressure = c.staticPressure;
    reading.differential = c.differential;
    GasMeasurement m = measurementOf(reading);
    computeFlow(m);
    expectEveryFactorFinite(m.factors, c.where);
    EXPECT_EQ(m.factors.dailyVolume, 0.0) << c.where;
    EXPECT_EQ(m.factors.flowRate, 0.0) << c.where;
  }
}

TEST(ComputeFlowTest, FactorsThatCannotBeFormedAreZero) {
  MeterReading reading = workedExample();
  reading.flowingTemperature = -460;  // 520 / 0
  GasMeasurement cold = measurementOf(reading);
  EXPECT_EQ(computeFlow(cold).count, 0u);
  EXPECT_EQ(cold.factors.temperatureFactor, 0.0);

  reading = workedExample();
  reading.basePressure = 1e-308;
  GasMeasurement tiny = measurementOf(reading);
  computeFlow(tiny);
  EXPECT_EQ(tiny.factors.pressureFactor, 0.0);

  // Opposite signs under the Reynolds root: b over a root of 0.
  reading = workedExample();
  reading.differential = -25;
  GasMeasurement opposite = measurementOf(reading);
  EXPECT_EQ(computeFlow(opposite).count, 2u);
  EXPECT_EQ(opposite.factors.reynoldsFactor, 0.0);

  // With b = 0 the same root is no correction at all.
  reading.orificeSize = 3.0;
  GasMeasurement noB = measurementOf(reading);
  computeFlow(noB);
  EXPECT_EQ(noB.factors.reynoldsConstant, 0.0);
  EXPECT_EQ(noB.factors.reynoldsFactor, 1.0);
  EXPECT_EQ(noB.factors.flowRate, 0.0);
}

}  // namespace
}  // namespace tambro
