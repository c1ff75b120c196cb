// Fpv of a row of readings by AGA Report No. 8: DETAIL from the row's
// analysis in mole per cent, GROSS method 2 from its gravity (as the
// real-gas relative density at 60 F and 14.73 psia) and its nitrogen and
// carbon dioxide. The analysis columns are read and checked here; the
// refusals of the method stand where the gravity correlation's would.
#ifndef TAMBRO_BATCH_AGA8_FPV_METHOD_H_
#define TAMBRO_BATCH_AGA8_FPV_METHOD_H_

#include <array>
#include <cstddef>
#include <memory>
#include <span>
#include <string_view>

#include "batch/fpv_method.h"
#include "flow/aga8_detail_tables.h"
#include "flow/aga8_supercompressibility.h"

namespace tambro {

enum class Aga8Method { Detail, Gross };

// The analysis columns, mole per cent, in the components' order: the
// order in which they are checked and added up.
inline constexpr std::array<std::string_view, kAga8ComponentCount>
    kAnalysisColumns = {"methane_pct",  "nitrogen_pct",   "co2_pct",
                        "ethane_pct",   "propane_pct",    "isobutane_pct",
                        "n_butane_pct", "isopentane_pct", "n_pentane_pct",
                        "n_hexane_pct", "n_heptane_pct",  "n_octane_pct",
                        "n_nonane_pct", "n_decane_pct",   "hydrogen_pct",
                        "oxygen_pct",   "co_pct",         "water_pct",
                        "h2s_pct",      "helium_pct",     "argon_pct"};

class Aga8FpvMethod : public FpvMethod {
 public:
  explicit Aga8FpvMethod(Aga8Method method) : method_(method) {}

  Outcome fpvOf(const BatchRow& row) override;
  std::unique_ptr<FpvMethod> copy() const override {
    return std::make_unique<Aga8FpvMethod>(method_);
  }
  // DETAIL reads every analysis column and needs methane_pct; GROSS reads
  // nitrogen_pct and co2_pct and needs neither.
  std::span<const std::string_view> columnsRead() const override;
  std::size_t requiredColumns() const override {
    return method_ == Aga8Method::Detail ? 1 : 0;
  }
  bool columnsZ() const override { return true; }

 private:
  Outcome detailFpv(const BatchRow& row);
  Outcome grossFpv(const BatchRow& row);

  Aga8Method method_;
  DetailFpv detail_;
  GrossFpv gross_;
};

}  // namespace tambro

#endif  // TAMBRO_BATCH_AGA8_FPV_METHOD_H_
