// The basic orifice factor Fb and the Reynolds constant b of AGA Report
// No. 3 for every supported pair of nominal tube size and orifice bore:
// 114 rows for the 2, 3, 4, 6 and 8 inch tubes. A pair matches only by
// exact equality of both sizes; there is no interpolation.
#ifndef TAMBRO_FLOW_ORIFICE_FACTOR_TABLE_H_
#define TAMBRO_FLOW_ORIFICE_FACTOR_TABLE_H_

#include <optional>
#include <span>

namespace tambro {

struct OrificeFactorRow {
  double tubeSize;          // inches, nominal
  double orificeSize;       // inches, a multiple of 1/8
  double basicFactor;       // Fb
  double reynoldsConstant;  // b
};

// All rows, by tube size 2, 3, 4, 6, 8 and then ascending orifice size.
std::span<const OrificeFactorRow> orificeFactorTable();

// The row of this pair of sizes, or nullopt when the table has none.
std::optional<OrificeFactorRow> findOrificeFactor(double tubeSize,
                                                  double orificeSize);

}  // namespace tambro

#endif  // TAMBRO_FLOW_ORIFICE_FACTOR_TABLE_H_
