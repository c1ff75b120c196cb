// Checks the Z-factor equations against an independent reference: the
// Dranchuk-Abou-Kassem (1975) fit of the Standing-Katz chart, solved for Z.
// A test written from the same coefficient table would copy a mistyped or
// misplaced coefficient; the reference does not share it. The reference
// lives here only: the program itself uses the Z-factor equations.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "flow/supercompressibility.h"

namespace tambro {
namespace {

// Z of the Dranchuk-Abou-Kassem equation of state, found by Newton's method
// on the reduced density rr = 0.27 Ppr / (Z Tpr). nullopt if it does not
// converge.
std::optional<double> referenceZ(double tpr, double ppr) {
  constexpr double a1 = 0.3265, a2 = -1.0700, a3 = -0.5339, a4 = 0.01569,
                   a5 = -0.05165, a6 = 0.5475, a7 = -0.7361, a8 = 0.1844,
                   a9 = 0.1056, a10 = 0.6134, a11 = 0.7210;
  const double t2 = tpr * tpr, t3 = t2 * tpr, t4 = t3 * tpr, t5 = t4 * tpr;
  const double c1 = a1 + a2 / tpr + a3 / t3 + a4 / t4 + a5 / t5;
  const double c2 = a6 + a7 / tpr + a8 / t2;
  const double c3 = a9 * (a7 / tpr + a8 / t2);
  const double c4 = a10 / t3;
  const double k = 0.27 * ppr / tpr;  // rr when Z is 1

  // F(rr) = Z(rr) from the equation of state - k / rr; its root gives Z.
  double rr = k;
  for (int i = 0; i < 100; ++i) {
    const double r2 = rr * rr;
    const double decay = std::exp(-a11 * r2);
    const double f = 1 + c1 * rr + c2 * r2 - c3 * r2 * r2 * rr +
                     c4 * (1 + a11 * r2) * r2 * decay - k / rr;
    const double slope =
        c1 + 2 * c2 * rr - 5 * c3 * r2 * r2 +
        2 * c4 * rr * (1 + a11 * r2 - a11 * a11 * r2 * r2) * decay + k / r2;
    const double next = rr - f / slope;
    if (std::fabs(next - rr) <= 1e-14 * rr) return k / next;
    rr = next;
  }
  return std::nullopt;
}

TEST(ReferenceZTest, MatchesTheStandingKatzChart) {
  // Read from the chart: Z near 0.82 at Tpr 1.5, Ppr 2; near 0.96 at
  // Tpr 2.0, Ppr 5; near 0.78 at Tpr 1.2, Ppr 1.
  const struct {
    double tpr, ppr, z;
  } cases[] = {{1.5, 2.0, 0.82}, {2.0, 5.0, 0.96}, {1.2, 1.0, 0.78}};
  for (const auto& c : cases) {
    const std::optional<double> z = referenceZ(c.tpr, c.ppr);
    ASSERT_TRUE(z.has_value());
    EXPECT_NEAR(*z, c.z, 0.01) << "Tpr " << c.tpr << ", Ppr " << c.ppr;
  }
}

TEST(CompressibilityAccuracyTest, StaysWithinSevenHundredthsOfTheReference) {
  // Tpr 1.2 to 3.0 and Ppr 0.2 to 15. The equations stray further near
  // Tpr 1.05 to 1.2, so that region is left out.
  constexpr double kBound = 0.07;
  double worst = 0;
  for (int i = 0; i <= 36; ++i) {
    const double tpr = 1.2 + 0.05 * i;
    for (int j = 0; j <= 148; ++j) {
      const double ppr = 0.2 + 0.1 * j;
      const std::optional<double> z = compressibilityFactor(tpr, ppr);
      const std::optional<double> reference = referenceZ(tpr, ppr);
      ASSERT_TRUE(z.has_value()) << "Tpr " << tpr << ", Ppr " << ppr;
      ASSERT_TRUE(reference.has_value()) << "Tpr " << tpr << ", Ppr " << ppr;
      EXPECT_NEAR(*z, *reference, kBound) << "Tpr " << tpr << ", Ppr " << ppr;
      worst = std::fmax(worst, std::fabs(*z - *reference));
    }
  }
  RecordProperty("worst_deviation", std::to_string(worst));
}

}  // namespace
}  // namespace tambro
