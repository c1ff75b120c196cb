#include "flow/aga8_supercompressibility.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace tambro {
namespace {

// The Gulf Coast gas of AGA Report No. 8 in mole percent, as published.
constexpr MolePercents kGulfCoast = {96.5222, 0.2595, 0.5956, 1.8186, 0.4596,
                                     0.0977,  0.1007, 0.0473, 0.0324, 0.0664};

MolePercents only(std::size_t component, double percent) {
  MolePercents percents{};
  percents[component] = percent;
  return percents;
}

TEST(CheckAnalysisTest, RefusesANegativePercentBeforeTheSum) {
  MolePercents percents = kGulfCoast;
  percents[4] = -0.1;
  percents[7] = -5;
  const AnalysisCheck check = checkAnalysis(percents);
  EXPECT_EQ(check.verdict, AnalysisCheck::Verdict::Negative);
  EXPECT_EQ(check.negativeComponent, 4u);
  EXPECT_EQ(checkAnalysis(only(20, -0.0)).verdict,
            AnalysisCheck::Verdict::SumOffHundred);  // -0 is not negative
}

TEST(CheckAnalysisTest,
     TakesSumsFromNinetyNinePointNineFiveToOneHundredPointZeroFive) {
  const struct {
    MolePercents percents;
    bool accepted;
    double sum;
  } cases[] = {
      {only(0, 99.95), true, 99.95},
      {only(0, 100.05), true, 100.05},
      {only(0, 99.94999999999999), false, 99.94999999999999},
      {only(0, 100.05000000000001), false, 100.05000000000001},
      {{}, false, 0},
      {only(19, 100), true, 100},
      // Added in the order of the components: 0.1 + 0.2 first.
      {{0.1, 0.2, 99.7}, true, (0.1 + 0.2) + 99.7},
  };
  for (const auto& c : cases) {
    const AnalysisCheck check = checkAnalysis(c.percents);
    EXPECT_EQ(check.verdict == AnalysisCheck::Verdict::Accepted, c.accepted)
        << c.sum;
    EXPECT_EQ(check.sum, c.sum);
  }
}

TEST(CheckAnalysisTest, DividesEachPercentByTheSum) {
  const AnalysisCheck check = checkAnalysis({50, 50.04});
  ASSERT_EQ(check.verdict, AnalysisCheck::Verdict::Accepted);
  EXPECT_EQ(check.sum, 50 + 50.04);
  EXPECT_EQ(check.fractions[0], 50 / check.sum);
  EXPECT_EQ(check.fractions[1], 50.04 / check.sum);
  EXPECT_EQ(check.fractions[2], 0);
}

// Gulf Coast at 50 F and 1000 psia over a base of 14.73 psia, from the
// regression values of the reference set.
constexpr Aga8Conditions kGulfCoastLine = {50, 1000, 14.73};

TEST(DetailFpvTest, GivesTheReferenceFpvFromThePublishedPercents) {
  const AnalysisCheck check = checkAnalysis(kGulfCoast);
  ASSERT_EQ(check.verdict, AnalysisCheck::Verdict::Accepted);
  DetailFpv detail;
  const Aga8Fpv fpv = detail.compute(check.fractions, kGulfCoastLine);
  ASSERT_EQ(fpv.outcome, Aga8Outcome::Computed);
  EXPECT_NEAR(fpv.fpv, 1.0835479556103018, 1e-12);
  EXPECT_NEAR(fpv.zf, 0.8499088358486077, 1e-12);
  EXPECT_NEAR(fpv.zb, 0.9978577126332748, 1e-12);
  EXPECT_EQ(fpv.fpv, std::sqrt(fpv.zb / fpv.zf));
}

TEST(GrossFpvTest, GivesTheReferenceFpvOfMethod2) {
  GrossFpv gross;
  const Aga8Fpv fpv =
      gross.compute(0.581078, 0.002595, 0.005956, kGulfCoastLine);
  ASSERT_EQ(fpv.outcome, Aga8Outcome::Computed);
  EXPECT_NEAR(fpv.fpv, 1.0835657946283361, 1e-12);
  EXPECT_NEAR(fpv.zf, 0.8498785188853789, 1e-12);
  EXPECT_NEAR(fpv.zb, 0.9978549738168588, 1e-12);
}

// Rows of changing gases, temperatures and base pressures: a calculator
// that has seen the rows before must give each the bits a fresh one gives.
TEST(Aga8FpvTest, ARowDoesNotDependOnTheRowsBeforeIt) {
  const Aga8Composition gulf = checkAnalysis(kGulfCoast).fractions;
  const Aga8Composition methane = checkAnalysis(only(0, 100)).fractions;
  const struct {
    const Aga8Composition* gas;
    double gravity;
    Aga8Conditions conditions;
  } rows[] = {
      {&gulf, 0.6, {60, 500, 14.73}},     {&gulf, 0.6, {60, 500, 14.73}},
      {&gulf, 0.6, {80, 900, 14.73}},     {&gulf, 0.6, {80, 900, 15.025}},
      {&methane, 0.7, {80, 900, 15.025}}, {&methane, 0.7, {32, 300, 14.65}},
      {&gulf, 0.7, {32, 300, 14.65}},     {&gulf, 0.6, {60, 500, 14.73}},
  };
  DetailFpv detail;
  GrossFpv gross;
  for (const auto& row : rows) {
    const Aga8Fpv kept = detail.compute(*row.gas, row.conditions);
    const Aga8Fpv fresh = DetailFpv().compute(*row.gas, row.conditions);
    EXPECT_EQ(kept.fpv, fresh.fpv);
    EXPECT_EQ(kept.zf, fresh.zf);
    EXPECT_EQ(kept.zb, fresh.zb);
    const Aga8Fpv keptGross =
        gross.compute(row.gravity, 0.01, 0.02, row.conditions);
    const Aga8Fpv freshGross =
        GrossFpv().compute(row.gravity, 0.01, 0.02, row.conditions);
    EXPECT_EQ(keptGross.fpv, freshGross.fpv);
    EXPECT_EQ(keptGross.zb, freshGross.zb);
  }
}

TEST(DetailFpvTest, RefusesAStateWhoseDensityDoesNotConverge) {
  const std::vector<std::pair<MolePercents, Aga8Conditions>> cases = {
      // Carbon dioxide at 80.33 F and 1450.4 psia: no gas-branch root.
      {only(2, 100), {80.33, 1450.4, 14.73}},
      // Propane at -9.67 F and 145 psia is a liquid.
      {only(4, 100), {-9.67, 145, 14.73}},
      // Below absolute zero (but above -460 F), and a negative base.
      {kGulfCoast, {-459.8, 500, 14.73}},
      {kGulfCoast, {60, 500, -14.73}},
  };
  for (const auto& [percents, conditions] : cases) {
    DetailFpv detail;
    EXPECT_EQ(
        detail.compute(checkAnalysis(percents).fractions, conditions).outcome,
        Aga8Outcome::DensityDoesNotConverge)
        << conditions.flowingTemperature << " F " << conditions.staticPressure
        << " psia";
  }
}

TEST(GrossFpvTest, RefusesAGasItCannotCharacterize) {
  const struct {
    double gravity, nitrogen, carbonDioxide;
    Aga8Conditions conditions;
    Aga8Outcome outcome;
  } cases[] = {
      // No equivalent hydrocarbon left.
      {0.9, 0.5, 0.5, {60, 500, 14.73}, Aga8Outcome::CannotCharacterize},
      {0.9, 1.0, 0, {60, 500, 14.73}, Aga8Outcome::CannotCharacterize},
      // C_CO2_CO2_CO2 below 0 at 440 F, without any carbon dioxide too.
      {0.6, 0, 0, {440.33, 500, 14.73}, Aga8Outcome::CannotCharacterize},
      // So light a hydrocarbon has no cross coefficients at -100 F.
      {0.3, 0, 0, {-99.67, 500, 14.73}, Aga8Outcome::CannotCharacterize},
      // A heavy gas at 1450 psia: a characterized gas, but no density.
      {1.2, 0, 0, {60, 1450.4, 14.73}, Aga8Outcome::DensityDoesNotConverge},
      {0.6, 0, 0, {-459.8, 500, 14.73}, Aga8Outcome::DensityDoesNotConverge},
  };
  for (const auto& c : cases) {
    GrossFpv gross;
    EXPECT_EQ(
        gross.compute(c.gravity, c.nitrogen, c.carbonDioxide, c.conditions)
            .outcome,
        c.outcome)
        << c.gravity << " " << c.nitrogen << " " << c.carbonDioxide << " at "
        << c.conditions.flowingTemperature << " F";
  }
}

}  // namespace
}  // namespace tambro
