#include "flow/supercompressibility.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

namespace tambro {
namespace {

// The expected values below were worked out once in exact decimal
// arithmetic from the published coefficients, not by this code. The
// tolerance allows for double rounding and is far below the change that a
// mistyped digit of any coefficient makes.
constexpr double kTolerance = 1e-12;

double below(double x) { return std::nextafter(x, -INFINITY); }
double above(double x) { return std::nextafter(x, INFINITY); }

struct ZCase {
  const char* where;
  double tpr;
  double ppr;
  std::optional<double> z;  // nullopt: no equation applies
};

void expectZ(const ZCase& c) {
  const std::optional<double> z = compressibilityFactor(c.tpr, c.ppr);
  if (!c.z) {
    EXPECT_FALSE(z.has_value()) << c.where << ": gave " << *z;
    return;
  }
  ASSERT_TRUE(z.has_value()) << c.where;
  EXPECT_NEAR(*z, *c.z, kTolerance) << c.where;
}

TEST(CompressibilityFactorTest, EachBandAtAnInteriorPoint) {
  const ZCase cases[] = {
      {"block 1 band a", 1.1, 0.7, 0.770861},
      {"block 1 band b", 1.3, 0.7, 0.881112},
      {"block 1 band c", 1.7, 0.7, 0.954459},
      {"block 1 band d", 2.5, 0.7, 0.992825},
      {"block 2 band a", 1.1, 2.0, 0.39675},
      {"block 2 band b", 1.3, 2.0, 0.685890},
      {"block 2 band c", 1.7, 2.0, 0.887530},
      {"block 2 band d", 2.5, 2.0, 0.986750},
      {"block 3 band a", 1.1, 4.1, 0.570872},
      {"block 3 band b", 1.3, 4.1, 0.671227},
      {"block 3 band c", 1.7, 4.1, 0.858582},
      {"block 3 band d", 2.5, 4.1, 1.002506},
      {"block 4", 1.7, 8.0, 1.000323684290173112},
  };
  for (const ZCase& c : cases) expectZ(c);
}

TEST(CompressibilityFactorTest, PressureBlockBoundsBelongToTheLowerBlock) {
  // At Tpr 1.5, band c of each block; a bound holds the lower block's
  // equation, the next double above it the upper block's.
  const ZCase cases[] = {
      {"just below 0.2", 1.5, below(0.2), 1.0},
      {"0.2 is block 1", 1.5, 0.2, 0.979920},
      {"1.2 is block 1", 1.5, 1.2, 0.889770},
      {"above 1.2 is block 2", 1.5, above(1.2), 0.881910},
      {"2.8 is block 2", 1.5, 2.8, 0.789590},
      {"above 2.8 is block 3", 1.5, above(2.8), 0.761720},
      {"5.4 is block 3", 1.5, 5.4, 0.813460},
      {"above 5.4 is block 4", 1.5, above(5.4), 0.806430440736144779},
      {"no upper limit", 1.7, 20, 1.701459450319532189},
  };
  for (const ZCase& c : cases) expectZ(c);
}

TEST(CompressibilityFactorTest, TemperatureBandBoundsBelongToTheLowerBand) {
  const ZCase cases[] = {
      // Block 1, at Ppr 0.5.
      {"just below 1.05", below(1.05), 0.5, std::nullopt},
      {"1.05 is band a", 1.05, 0.5, 0.8236225},
      {"1.2 is band a", 1.2, 0.5, 0.893740},
      {"above 1.2 is band b", above(1.2), 0.5, 0.893090},
      {"1.4 is band b", 1.4, 0.5, 0.938030},
      {"above 1.4 is band c", above(1.4), 0.5, 0.945850},
      {"2.0 is band c", 2.0, 0.5, 0.988000},
      {"above 2.0 is band d", above(2.0), 0.5, 0.986750},
      {"3.0 is band d", 3.0, 0.5, 1.002400},
      {"just above 3.0", above(3.0), 0.5, std::nullopt},
      // Block 4 has one band, 1.05 to 3.0 with both bounds.
      {"block 4 below 1.05", below(1.05), 8.0, std::nullopt},
      {"block 4 at 1.05", 1.05, 8.0, 1.026551518100862666},
      {"block 4 at 3.0", 3.0, 8.0, 1.181377130887950741},
      {"block 4 above 3.0", above(3.0), 8.0, std::nullopt},
      // Below Ppr 0.2 the temperature does not matter.
      {"low pressure, cold", 0.5, 0.1, 1.0},
      {"low pressure, hot", 4.0, 0.1, 1.0},
      {"negative pressure", 1.5, -3.0, 1.0},
      // Outside the bands of the other blocks.
      {"block 2, cold", 1.0, 2.0, std::nullopt},
      {"block 3, hot", 3.5, 4.0, std::nullopt},
  };
  for (const ZCase& c : cases) expectZ(c);
}

TEST(CompressibilityFactorTest, NoZFromAValueThatIsNotFinite) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // -inf would otherwise pass for a low pressure, +inf for block 4.
  const ZCase cases[] = {
      {"Ppr +inf", 1.5, inf, std::nullopt},
      {"Ppr -inf", 1.5, -inf, std::nullopt},
      {"Ppr NaN", 1.5, nan, std::nullopt},
      {"Tpr +inf, low pressure", inf, 0.1, std::nullopt},
      {"Tpr -inf, low pressure", -inf, 0.1, std::nullopt},
      {"Tpr NaN", nan, 0.5, std::nullopt},
  };
  for (const ZCase& c : cases) expectZ(c);
}

TEST(ComputeSupercompressibilityTest, ReducedStateAndFactorOfAReading) {
  const struct {
    double gravity, temperature, pressure;
    double tpr, ppr, z, fpv;
  } cases[] = {
      // Block 1 band c.
      {0.6, 60, 500, 1.454153992223184450, 0.744925345071767598,
       0.926012365161320340, 1.039181979581632125},
      // Block 2 band c.
      {0.65, 80, 1000, 1.442982124577937749, 1.492327440965485115,
       0.853129105524980576, 1.082661318859120345},
      // Block 3 band c.
      {0.6, 60, 3000, 1.454153992223184450, 4.469552070430605586,
       0.779151753914605759, 1.132893209551935050},
      // Block 4.
      {0.6, 60, 4000, 1.454153992223184450, 5.959402760574140781,
       0.837492358491508516, 1.092721714527534321},
      // Ppr below 0.2.
      {0.6, 60, 100, 1.454153992223184450, 0.148985069014353520, 1.0, 1.0},
  };
  for (const auto& c : cases) {
    DomainErrors errors;
    const Supercompressibility s = computeSupercompressibility(
        c.gravity, c.temperature, c.pressure, errors);
    SCOPED_TRACE(testing::Message() << "G " << c.gravity << ", T "
                                    << c.temperature << ", P " << c.pressure);
    EXPECT_NEAR(s.reducedTemperature, c.tpr, kTolerance);
    EXPECT_NEAR(s.reducedPressure, c.ppr, kTolerance);
    EXPECT_NEAR(s.compressibility, c.z, kTolerance);
    EXPECT_NEAR(s.supercompressibility, c.fpv, kTolerance);
    EXPECT_FALSE(s.outsideCorrelation);
    EXPECT_EQ(errors.count, 0u);
  }
}

TEST(ComputeSupercompressibilityTest, NoEquationGivesZeroAndSaysSo) {
  // The two gravities at which a pseudo-critical divisor is exactly 0.
  const double noCriticalTemperature = -0.47523358612813815;
  const double noCriticalPressure = -4.185771545409634;
  ASSERT_EQ(332.5754 * noCriticalTemperature + 158.051, 0.0);
  ASSERT_EQ(671.468 + 19.733 * noCriticalPressure -
                33.61 * (noCriticalPressure * noCriticalPressure),
            0.0);
  const struct {
    const char* where;
    double gravity, temperature, pressure;
    // What Tpr or Ppr is when it cannot be formed; otherwise just finite.
    std::optional<double> tpr, ppr;
  } cases[] = {
      // Tpr just below 1.02 at Ppr 0.3: too cold for band a.
      {"cold heavy gas", 1.0, 40, 200, std::nullopt, std::nullopt},
      // Tpr near 4.4: too hot for band d.
      {"hot light gas", 0.6, 1100, 500, std::nullopt, std::nullopt},
      {"no pseudo-critical temperature", noCriticalTemperature, 60, 100, 0.0,
       std::nullopt},
      {"no pseudo-critical pressure", noCriticalPressure, 60, 100, std::nullopt,
       0.0},
  };
  for (const auto& c : cases) {
    DomainErrors errors;
    const Supercompressibility s = computeSupercompressibility(
        c.gravity, c.temperature, c.pressure, errors);
    EXPECT_TRUE(s.outsideCorrelation) << c.where;
    EXPECT_EQ(s.compressibility, 0.0) << c.where;
    EXPECT_EQ(s.supercompressibility, 0.0) << c.where;
    EXPECT_TRUE(std::isfinite(s.reducedTemperature)) << c.where;
    EXPECT_TRUE(std::isfinite(s.reducedPressure)) << c.where;
    if (c.tpr) {
      EXPECT_EQ(s.reducedTemperature, *c.tpr) << c.where;
    }
    if (c.ppr) {
      EXPECT_EQ(s.reducedPressure, *c.ppr) << c.where;
    }
    EXPECT_EQ(errors.count, 0u) << c.where;
  }
}

}  // namespace
}  // namespace tambro
