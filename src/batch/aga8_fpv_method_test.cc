/*
 * Tests the AGA-8 method the way a run uses it, through computeRow and the reading of the header,
 * not by calling fpvOf itself. The first two tests share one base row that computes under both
 * methods; a case names only the fields it changes, and expects either numbers or the exact text
 * of a refusal. The last two compute no row: they check which headers are taken and where zf and
 * zb land among the output columns.
 */
#include "batch/aga8_fpv_method.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "batch/row_computation.h"
#include "flow/flow_equation.h"

namespace tambro {
namespace {

// The readings of the worked example with the Gulf Coast analysis, its
// columns in an order of their own (ethane before methane) and without
// most of the components.
const std::vector<std::string_view> kHeader = {
    "tube_in",       "orifice_in",    "base_psia",          "gravity",
    "temperature_f", "static_psia",   "differential_inh2o", "integral",
    "ethane_pct",    "methane_pct",   "nitrogen_pct",       "co2_pct",
    "propane_pct",   "isobutane_pct", "n_butane_pct",       "isopentane_pct",
    "n_pentane_pct", "n_hexane_pct"};

// Each name in kHeader needs an entry, as computeWith looks it up with at(), which throws for a
// missing one. The percents add up to 100, so the sum of a changed row is easy to work out:
// methane at 96.4 instead of 96.5222 takes off 0.1222 and leaves 99.8778.
const std::map<std::string_view, std::string_view> kGulfCoastRow = {
    {"tube_in", "4"},
    {"orifice_in", "2.0"},
    {"base_psia", "14.73"},
    {"gravity", "0.581078"},
    {"temperature_f", "50"},
    {"static_psia", "1000"},
    {"differential_inh2o", "25"},
    {"integral", ""},
    {"ethane_pct", "1.8186"},
    {"methane_pct", "96.5222"},
    {"nitrogen_pct", "0.2595"},
    {"co2_pct", "0.5956"},
    {"propane_pct", "0.4596"},
    {"isobutane_pct", "0.0977"},
    {"n_butane_pct", "0.1007"},
    {"isopentane_pct", "0.0473"},
    {"n_pentane_pct", "0.0324"},
    {"n_hexane_pct", "0.0664"}};

// The needs come from the method itself, so one header is read differently for DETAIL and for
// GROSS. A refused header makes std::get throw, which fails the test.
InputColumns columnsFor(const Aga8FpvMethod& method,
                        const std::vector<std::string_view>& header) {
  HeaderNeeds needs;
  needs.methodColumns = method.columnsRead();
  needs.requiredMethodColumns = method.requiredColumns();
  needs.compressibility = method.columnsZ();
  return std::get<InputColumns>(InputColumns::ofHeader(header, needs));
}

// Lays `changes` over the base row, in the header's order. A name in `changes` that is not in
// kHeader is passed over silently, so a misspelt one would leave the base row as it was.
RowOutcome computeWith(
    Aga8Method kind,
    const std::map<std::string_view, std::string_view>& changes) {
  Aga8FpvMethod method(kind);
  std::vector<std::string_view> fields;
  for (const std::string_view name : kHeader) {
    const auto changed = changes.find(name);
    fields.push_back(changed != changes.end() ? changed->second
                                              : kGulfCoastRow.at(name));
  }
  RowDefaults defaults;
  // A bare pointer: `method` has to outlive the call of computeRow below.
  defaults.fpvMethod = &method;
  return computeRow(fields, columnsFor(method, kHeader), defaults);
}

double valueOf(const ComputedRow& row, Computed column) {
  return row.values[static_cast<std::size_t>(column)];
}

// Both methods run on the unchanged base row. Their results differ from about the fifth decimal
// on, far more than the tolerance of 1e-12, so a mix-up of the two methods would show.
TEST(Aga8FpvMethodTest, GivesFpvZfZbAndTheFlowOfThatFpv) {
  const struct {
    Aga8Method method;
    double fpv, zf, zb;  // the reference set's regression values
  } cases[] = {
      {Aga8Method::Detail, 1.0835479556103018, 0.8499088358486077,
       0.9978577126332748},
      {Aga8Method::Gross, 1.0835657946283361, 0.8498785188853789,
       0.9978549738168588},
  };
  for (const auto& c : cases) {
    const RowOutcome outcome = computeWith(c.method, {});
    // Stops the test on a refusal, since the row is dereferenced next.
    ASSERT_TRUE(outcome.row) << outcome.refusal;
    const ComputedRow& row = *outcome.row;
    EXPECT_NEAR(valueOf(row, Computed::Fpv), c.fpv, 1e-12);
    EXPECT_NEAR(valueOf(row, Computed::Zf), c.zf, 1e-12);
    EXPECT_NEAR(valueOf(row, Computed::Zb), c.zb, 1e-12);
    // The flow is worked out again from the reading the row kept and the Fpv it gave. The same
    // doubles go in, so the results are compared for equality and not within a tolerance.
    const FlowResult flow = computeFlowWithSupercompressibility(
        row.reading, 0, valueOf(row, Computed::Fpv));
    EXPECT_EQ(valueOf(row, Computed::Flow), flow.factors.flowRate);
    EXPECT_EQ(valueOf(row, Computed::CPrime), flow.factors.hourlyConstant);
  }
}

// Where a case has two faults, the expected text names the one that must win. A methane of -1
// beside an ethane of '1,8' is refused for the ethane, because all fields are parsed before signs
// are checked. A hexane of -0.0664 beside an ethane of 50 adds up to about 148.05, yet the
// negative is told, as signs come before the sum. Nitrogen 60 and carbon dioxide 40 pass the field
// checks of GROSS, so that refusal comes from the computation.
TEST(Aga8FpvMethodTest, RefusesARowForTheFirstReasonInOrder) {
  const struct {
    Aga8Method method;
    std::map<std::string_view, std::string_view> changes;
    std::string refusal;
  } cases[] = {
      // The chart's numbers first, then the analysis, before the sizes.
      {Aga8Method::Detail,
       {{"integral", "-1"}, {"ethane_pct", "x"}},
       "'integral' must not be negative"},
      {Aga8Method::Detail,
       {{"methane_pct", "-1"}, {"ethane_pct", "1,8"}, {"orifice_in", "2.875"}},
       "'ethane_pct' is not a number: '1,8'"},
      // Negatives in the components' order, not the header's.
      {Aga8Method::Detail,
       {{"ethane_pct", "-1"}, {"methane_pct", "-0.5"}},
       "'methane_pct' must not be negative"},
      {Aga8Method::Detail,
       {{"n_hexane_pct", "-0.0664"}, {"ethane_pct", "50"}},
       "'n_hexane_pct' must not be negative"},
      {Aga8Method::Detail,
       {{"methane_pct", "96.4"}, {"orifice_in", "2.875"}},
       // The sum of the doubles in the components' order, as its shortest text.
       "'composition' adds up to 99.87780000000002 % (use 99.95 to 100.05)"},
      {Aga8Method::Detail,
       {{"methane_pct", "1e300"}},
       "'composition' adds up to 1e+300 % (use 99.95 to 100.05)"},
      {Aga8Method::Detail,
       {{"methane_pct", ""}, {"ethane_pct", ""}},
       "'composition' adds up to 1.6591999999999998 % (use 99.95 to 100.05)"},
      // Then the sizes, the roots, and only then the method's own.
      {Aga8Method::Detail,
       {{"orifice_in", "2.875"}, {"temperature_f", "-459.8"}},
       "no orifice factor for tube 4 and orifice 2.875"},
      {Aga8Method::Detail,
       {{"differential_inh2o", "-25"}, {"temperature_f", "-459.8"}},
       "no flow for these readings (a square root of a negative number)"},
      {Aga8Method::Detail,
       {{"temperature_f", "-459.8"}},
       "no flow for these readings (the AGA-8 density does not converge)"},
      // GROSS reads nitrogen and carbon dioxide only.
      {Aga8Method::Gross,
       {{"methane_pct", "x"}, {"co2_pct", "x"}},
       "'co2_pct' is not a number: 'x'"},
      {Aga8Method::Gross,
       {{"nitrogen_pct", "-1"}, {"co2_pct", "-1"}},
       "'nitrogen_pct' must not be negative"},
      {Aga8Method::Gross,
       {{"nitrogen_pct", "60"}, {"co2_pct", "40"}},
       "no flow for these readings (AGA-8 GROSS cannot characterize this "
       "gas)"},
      {Aga8Method::Gross,
       {{"gravity", "1.2"}, {"static_psia", "1450.4"}, {"temperature_f", "60"}},
       "no flow for these readings (the AGA-8 density does not converge)"},
  };
  for (const auto& c : cases) {
    const RowOutcome outcome = computeWith(c.method, c.changes);
    // Prints the expected refusal, which tells the cases apart when a row is computed after all.
    EXPECT_FALSE(outcome.row) << c.refusal;
    EXPECT_EQ(outcome.refusal, c.refusal);
  }
}

TEST(Aga8FpvMethodTest, ReadsAnAnalysisByItsColumnsNames) {
  Aga8FpvMethod detail(Aga8Method::Detail);
  Aga8FpvMethod gross(Aga8Method::Gross);
  HeaderNeeds detailNeeds;
  detailNeeds.methodColumns = detail.columnsRead();
  detailNeeds.requiredMethodColumns = detail.requiredColumns();
  detailNeeds.compressibility = true;
  // Copied for the compressibility flag; the method's columns and the number required are then
  // replaced.
  HeaderNeeds grossNeeds = detailNeeds;
  grossNeeds.methodColumns = gross.columnsRead();
  grossNeeds.requiredMethodColumns = gross.requiredColumns();
  // The first seven names, tube_in to differential_inh2o: no integral and no analysis column, so
  // each case adds just the ones it is about.
  const std::vector<std::string_view> readings(kHeader.begin(),
                                               kHeader.begin() + 7);
  const auto with = [&](std::vector<std::string_view> more) {
    std::vector<std::string_view> header = readings;
    header.insert(header.end(), more.begin(), more.end());
    return header;
  };
  // A repeated column is refused only if the needs name it: methane_pct twice stops DETAIL but not
  // GROSS, which does not read it. A repeated zb is refused because compressibility is asked for.
  // Blanks around a name do not keep it from being found.
  const struct {
    std::vector<std::string_view> header;
    // A reference to one of the two needs above, which outlive the table.
    const HeaderNeeds& needs;
    std::string refusal;  // empty: taken
  } cases[] = {
      {readings, detailNeeds, "no column 'methane_pct'"},
      {with({" methane_pct "}), detailNeeds, ""},
      {readings, grossNeeds, ""},
      {with({"methane_pct", "co2_pct", "co2_pct"}), detailNeeds,
       "column 'co2_pct' appears twice"},
      {with({"methane_pct", "methane_pct"}), grossNeeds, ""},
      {with({"nitrogen_pct", "nitrogen_pct"}), grossNeeds,
       "column 'nitrogen_pct' appears twice"},
      {with({"methane_pct", "zb", "zb"}), detailNeeds,
       "column 'zb' appears twice"},
  };
  for (const auto& c : cases) {
    auto columns = InputColumns::ofHeader(c.header, c.needs);
    // Null when the header was taken, which then compares as the empty text of the table.
    const std::string* refusal = std::get_if<std::string>(&columns);
    EXPECT_EQ(refusal ? *refusal : "", c.refusal);
  }
}

// zf and zb come after the other computed columns, or in the place of an
// input column of their name; without a method that gives them such a
// column is carried through as any other.
TEST(Aga8FpvMethodTest, PutsZfAndZbAfterTheOthersOrInTheirColumns) {
  const std::vector<std::string_view> header = {
      "zb",          "tube_in",       "orifice_in",  "base_psia",
      "gravity",     "temperature_f", "static_psia", "differential_inh2o",
      "methane_pct", "hours"};
  // Lists the output columns in order as one text, each followed by a space: an input column as
  // 'in:' and its header name, a computed one by its bare name. The prefix is what tells a zb
  // carried through from a zb computed.
  const auto names = [&](const HeaderNeeds& needs) {
    const InputColumns columns =
        std::get<InputColumns>(InputColumns::ofHeader(header, needs));
    std::string out;
    for (const OutputField& field : columns.output())
      out += std::string(field.computed
                             ? kComputedNames[field.index]
                             : "in:" + std::string(header[field.index])) +
             " ";
    return out;
  };
  HeaderNeeds compressibility;
  // No method columns are asked for, so methane_pct is carried through like hours. The computed zb
  // takes the header's first place, and zf, which has no column there, goes to the end.
  compressibility.compressibility = true;
  EXPECT_EQ(names(compressibility),
            "zb in:tube_in in:orifice_in in:base_psia in:gravity "
            "in:temperature_f in:static_psia in:differential_inh2o "
            "in:methane_pct in:hours fb fpb ftf fg fpv y fr c_prime flow_mcfd "
            "volume_mcf zf ");
  // With default needs zb is an ordinary input column and keeps its place, and no zf is added
  // after volume_mcf.
  EXPECT_EQ(names({}),
            "in:zb in:tube_in in:orifice_in in:base_psia in:gravity "
            "in:temperature_f in:static_psia in:differential_inh2o "
            "in:methane_pct in:hours fb fpb ftf fg fpv y fr c_prime flow_mcfd "
            "volume_mcf ");
}

}  // namespace
}  // namespace tambro
