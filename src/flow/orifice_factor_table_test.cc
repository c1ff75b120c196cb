#include "flow/orifice_factor_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "testing/readings.h"

namespace tambro {
namespace {

TEST(FindOrificeFactorTest, GivesTheRowOfAListedPair) {
  const OrificeFactorRow cases[] = {
      {2, 0.25, 12.71, 0.0926},   // the first row
      {8, 5.75, 7830.0, 0.0569},  // the last row
      {4, 3.0, 2194.9, 0},        // follows the 2.75 bore directly
      // The same bore in every tube is a different row.
      {2, 1.0, 210.22, 0.0515},
      {3, 1.0, 203.54, 0.0403},
      {4, 1.0, 201.99, 0.0442},
      {6, 1.0, 200.85, 0.0576},
      {8, 1.0, 200.39, 0.0676},
      // The rows where b is 0.
      {3, 0.25, 12.705, 0},
      {4, 0.25, 12.683, 0},
      {4, 0.375, 28.348, 0},
      {6, 0.5, 50.178, 0},
      // Rows whose b repeats a neighbour's instead of following the run.
      {2, 1.25, 345.13, 0.0646},
      {2, 1.375, 433.5, 0.0646},
      {6, 2.25, 1036.3, 0.0274},
      {6, 2.375, 1158.3, 0.0274},
      // The largest bores of the other tubes and where the steps widen.
      {2, 1.5, 542.26, 0.0773},
      {3, 2.25, 1223.2, 0.0706},
      {4, 2.75, 1746.7, 0.0615},
      {6, 4.0, 3628.2, 0.0531},
      {6, 4.25, 4216.6, 0.0539},
      {6, 4.5, 4900.9, 0.0574},
      {8, 0.875, 153.31, 0.0738},
      {8, 4.0, 3368.5, 0.0304},
      {8, 4.25, 3842.3, 0.0338},
      {8, 5.5, 6992.0, 0.0535},
  };
  for (const OrificeFactorRow& expected : cases) {
    const auto row = findOrificeFactor(expected.tubeSize, expected.orificeSize);
    ASSERT_TRUE(row.has_value())
        << expected.tubeSize << " x " << expected.orificeSize;
    EXPECT_EQ(row->tubeSize, expected.tubeSize);
    EXPECT_EQ(row->orificeSize, expected.orificeSize);
    EXPECT_EQ(row->basicFactor, expected.basicFactor)
        << expected.tubeSize << " x " << expected.orificeSize;
    EXPECT_EQ(row->reynoldsConstant, expected.reynoldsConstant)
        << expected.tubeSize << " x " << expected.orificeSize;
  }
}

TEST(FindOrificeFactorTest, FindsNothingForAnUnlistedPair) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const TubeAndBore cases[] = {
      kPairNotInTable,
      {6, 5.0},
      {6, 0.375},
      {8, 0.75},
      {2, 1.625},
      {2.5, 1.0},
      {5, 1.0},
      {10, 1.0},
      {-4, 2.0},
      {4, -2.0},
      {4, 0.74},
      {0, 0},
      {2.0, 0.0},
      {nan, 1.0},
      {4, nan},
      // No tolerance: the nearest doubles beside a listed bore miss it.
      {4, std::nextafter(2.0, 3.0)},
      {4, std::nextafter(2.0, 1.0)},
      {std::nextafter(4.0, 5.0), 2.0},
  };
  for (const TubeAndBore& c : cases) {
    EXPECT_FALSE(findOrificeFactor(c.tubeSize, c.orificeSize).has_value())
        << c.tubeSize << " x " << c.orificeSize;
  }
}

// The bores of one tube in eighths of an inch, in table order.
std::vector<double> bores(const std::vector<int>& eighths) {
  std::vector<double> sizes;
  sizes.reserve(eighths.size());
  for (int e : eighths) sizes.push_back(e / 8.0);
  return sizes;
}

std::vector<int> eighthsFromTo(int first, int last, int step = 1) {
  std::vector<int> eighths;
  for (int e = first; e <= last; e += step) eighths.push_back(e);
  return eighths;
}

std::vector<int> joined(std::vector<int> a, const std::vector<int>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

struct ListedTube {
  double tube;
  std::vector<double> orifices;
  double fbTotal, bTotal;  // of the listed Fb and b, added up by hand
};

// The bores of each tube as listed, and the totals of their values: a
// mistyped value anywhere in a tube shows in its totals.
std::vector<ListedTube> listedTubes() {
  return {
      {2, bores(eighthsFromTo(2, 12)), 2247.401, 0.6849},
      {3, bores(eighthsFromTo(2, 18)), 7274.109, 0.8643},
      {4, bores(joined(eighthsFromTo(2, 22), {24})), 14981.076, 0.8988},
      {6, bores(joined(eighthsFromTo(4, 32), {34, 36})), 47219.885, 1.2752},
      {8, bores(joined(eighthsFromTo(7, 32), eighthsFromTo(34, 46, 2))),
       76260.19, 1.2573},
  };
}

TEST(OrificeFactorTableTest, HoldsTheBoresOfEachTubeInOrder) {
  // Tube sizes in the order 2, 3, 4, 6, 8 and, within a tube, the bores
  // ascending: so no pair occurs twice.
  const auto table = orificeFactorTable();
  ASSERT_EQ(table.size(), 114u);
  const std::size_t rowsPerTube[] = {11, 17, 22, 31, 33};

  std::size_t next = 0;
  const std::vector<ListedTube> tubes = listedTubes();
  for (std::size_t t = 0; t < tubes.size(); ++t) {
    ASSERT_EQ(tubes[t].orifices.size(), rowsPerTube[t]);
    for (double orifice : tubes[t].orifices) {
      ASSERT_LT(next, table.size());
      EXPECT_EQ(table[next].tubeSize, tubes[t].tube) << "row " << next;
      EXPECT_EQ(table[next].orificeSize, orifice) << "row " << next;
      ++next;
    }
  }
  EXPECT_EQ(next, table.size());
}

TEST(FindOrificeFactorTest, FindsEveryListedPairWithTheListedValues) {
  for (const ListedTube& t : listedTubes()) {
    double fbTotal = 0, bTotal = 0;
    for (double orifice : t.orifices) {
      const auto row = findOrificeFactor(t.tube, orifice);
      ASSERT_TRUE(row.has_value()) << t.tube << " x " << orifice;
      EXPECT_EQ(row->tubeSize, t.tube);
      EXPECT_EQ(row->orificeSize, orifice);
      fbTotal += row->basicFactor;
      bTotal += row->reynoldsConstant;
    }
    EXPECT_NEAR(fbTotal, t.fbTotal, 1e-9) << t.tube << "-inch tube";
    EXPECT_NEAR(bTotal, t.bTotal, 1e-12) << t.tube << "-inch tube";
  }
}

TEST(OrificeFactorTableTest, FbGrowsWithTheBoreWithinATube) {
  const auto table = orificeFactorTable();
  for (std::size_t i = 0; i < table.size(); ++i) {
    EXPECT_GT(table[i].basicFactor, 0) << "row " << i;
    EXPECT_GE(table[i].reynoldsConstant, 0) << "row " << i;
    if (i > 0 && table[i].tubeSize == table[i - 1].tubeSize) {
      EXPECT_GT(table[i].basicFactor, table[i - 1].basicFactor) << "row " << i;
    }
  }
}

}  // namespace
}  // namespace tambro
