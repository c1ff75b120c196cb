/*
 * Checks computeRow against the refusals and figures expected of it, without reading a file. A
 * test starts from one worked row and changes a few fields by column name, so what differs in the
 * outcome comes from those changes. The fields go to computeRow by position, so the header list,
 * the column map made from it and the field vectors must share one order. Refusals are compared as
 * whole texts, figures with computeFlow's results or with products written out in the test.
 */
#include "batch/row_computation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "flow/flow_equation.h"

namespace tambro {
namespace {

// The order matters twice: computeWith fills the fields in it, and the last test reaches gravity
// as fields[3].
const std::vector<std::string_view> kHeader = {
    "tube_in",       "orifice_in",  "base_psia",          "gravity",
    "temperature_f", "static_psia", "differential_inh2o", "date",
    "hours",         "integral"};

// The worked example, with a chart's hours and no integral.
const std::map<std::string_view, std::string_view> kWorkedExample = {
    {"tube_in", "4"},
    {"orifice_in", "2.0"},
    {"base_psia", "14.73"},
    {"gravity", "0.6"},
    {"temperature_f", "60"},
    {"static_psia", "100"},
    {"differential_inh2o", "25"},
    {"date", ""},
    {"hours", "12"},
    {"integral", ""}};

const InputColumns& columns() {
  // Made at the first call and then shared by the tests. std::get throws if ofHeader gives
  // anything but InputColumns, so a header that is refused ends the test at once.
  static const InputColumns kColumns =
      std::get<InputColumns>(InputColumns::ofHeader(kHeader, {}));
  return kColumns;
}

// Builds a whole row in header order, taking each field from `changes` if it is there and from the
// worked example if not. A name that is not in kHeader is never looked up, so a misspelt change
// would leave the worked row as it was.
RowOutcome computeWith(
    const std::map<std::string_view, std::string_view>& changes) {
  std::vector<std::string_view> fields;
  for (const std::string_view name : kHeader) {
    const auto changed = changes.find(name);
    fields.push_back(changed != changes.end() ? changed->second
                                              : kWorkedExample.at(name));
  }
  return computeRow(fields, columns(), {});
}

// Cases with two bad fields fix which check comes first. Gravity 0 with hours "x" names the hours,
// as all numbers are read before zeros are refused; gravity "-0" with base "0.0" names the base,
// the earlier column. The ends of the number range differ: "1e999" is no number, while "1e-999"
// counts as 0. At -500 F, below absolute zero, a root fails; at -400 F the roots hold and the
// correlation refuses.
TEST(RowComputationTest, RefusesARowForTheFirstReasonInOrder) {
  const struct {
    std::map<std::string_view, std::string_view> changes;
    std::string refusal;
  } cases[] = {
      {{{"tube_in", "four"}, {"gravity", "0"}},
       "'tube_in' is not a number: 'four'"},
      {{{"gravity", "0"}, {"hours", "x"}}, "'hours' is not a number: 'x'"},
      {{{"integral", "1,5"}}, "'integral' is not a number: '1,5'"},
      {{{"differential_inh2o", ""}},
       "'differential_inh2o' is not a number: ''"},
      {{{"static_psia", "1D2"}}, "'static_psia' is not a number: '1D2'"},
      {{{"base_psia", "1e999"}}, "'base_psia' is not a number: '1e999'"},
      {{{"gravity", "-0"}, {"base_psia", "0.0"}}, "'base_psia' must not be 0"},
      {{{"tube_in", "1e-999"}}, "'tube_in' must not be 0"},
      {{{"date", "2026-02-30"}, {"hours", "0"}},
       "'date' is not a date (use YYYY-MM-DD): '2026-02-30'"},
      {{{"date", " 2026-02-03"}},
       "'date' is not a date (use YYYY-MM-DD): ' 2026-02-03'"},
      {{{"hours", "0"}, {"integral", "-1"}}, "'hours' must be above 0"},
      {{{"hours", "-3"}}, "'hours' must be above 0"},
      {{{"integral", "-1"}}, "'integral' must not be negative"},
      {{{"orifice_in", " 2.875"}, {"gravity", "-0.6"}},
       "no orifice factor for tube 4 and orifice  2.875"},
      {{{"gravity", "-0.6"}},
       "no flow for these readings (a square root of a negative number)"},
      {{{"temperature_f", "-500"}},
       "no flow for these readings (a square root of a negative number)"},
      {{{"static_psia", "1000"}, {"temperature_f", "-400"}},
       "no flow for these readings (outside the Z-factor correlation)"},
      {{{"base_psia", "-14.73"}}, "no flow for these readings"},
      {{{"integral", "1e308"}}, "'integral' is too large"},
  };
  // The EXPECT checks do not stop the loop, so one wrong case does not hide those after it; the
  // expected refusal is printed to tell which case failed.
  for (const auto& c : cases) {
    const RowOutcome outcome = computeWith(c.changes);
    EXPECT_FALSE(outcome.row) << c.refusal;
    EXPECT_EQ(outcome.refusal, c.refusal);
  }
  // Nine fields that are each a valid number leave the count as the only thing to refuse.
  EXPECT_EQ(
      computeRow(std::vector<std::string_view>(9, "1"), columns(), {}).refusal,
      "9 fields where the header has 10");
}

TEST(RowComputationTest, TakesTheDialoguesFactorsAndTheChartsVolume) {
  // The same readings as kWorkedExample, given directly. The 0.0395 is passed here but is no field
  // of the row, so the row has to arrive at it by itself.
  const FlowResult dialogue = computeFlow({.tubeSize = 4,
                                           .orificeSize = 2.0,
                                           .basePressure = 14.73,
                                           .flowingTemperature = 60,
                                           .specificGravity = 0.6,
                                           .staticPressure = 100,
                                           .differential = 25},
                                          0.0395);
  const FlowFactors& f = dialogue.factors;
  const RowOutcome byHours = computeWith({});
  ASSERT_TRUE(byHours.row);
  const auto value = [](const RowOutcome& outcome, Computed column) {
    return outcome.row->values[static_cast<std::size_t>(column)];
  };
  EXPECT_EQ(value(byHours, Computed::Fb), 842.12);
  EXPECT_EQ(value(byHours, Computed::Fg), f.gravityFactor);
  // The 50 is the root of 25 * 100, the differential times the static pressure, so the factor is
  // 1.00079.
  EXPECT_EQ(value(byHours, Computed::Fr), 1 + 0.0395 / 50);
  // Doubles are compared exactly, so the order of the multiplications matters: another order may
  // round differently in the last bit.
  EXPECT_EQ(
      value(byHours, Computed::CPrime),
      842.12 * 1.0 * 1.0 * f.gravityFactor * 1.0 * 1.0 * f.reynoldsFactor);
  EXPECT_EQ(value(byHours, Computed::Flow), f.flowRate);
  // 5 and 10 are the roots of the differential 25 and the static pressure 100; 24 hours and the
  // division by 1000 turn the hourly figure into a day's in thousands.
  EXPECT_EQ(value(byHours, Computed::Flow),
            value(byHours, Computed::CPrime) * 24 * 5 * 10 / 1000);
  EXPECT_EQ(value(byHours, Computed::Volume), f.flowRate * 12 / 24);

  // The integral wins over the hours; an empty pair gives no volume.
  const RowOutcome byIntegral = computeWith({{"integral", "600"}});
  ASSERT_TRUE(byIntegral.row);
  // The hours are still 12 in this row, so a volume taken from them would be half the daily flow
  // instead.
  EXPECT_EQ(value(byIntegral, Computed::Volume), f.hourlyConstant * 600 / 1000);
  const RowOutcome neither = computeWith({{"hours", ""}});
  ASSERT_TRUE(neither.row);
  // The row itself stands without hours and integral; only the flag tells that its volume is not
  // to be used.
  EXPECT_FALSE(neither.row->hasVolume);
  // 0 F is a reading; a date of the row's own is taken.
  const RowOutcome dated =
      computeWith({{"temperature_f", "-0"}, {"date", "2026-02-28"}});
  ASSERT_TRUE(dated.row);
  EXPECT_EQ(dated.row->date.day, 28);
  EXPECT_EQ(dated.row->date.month, 2);
  EXPECT_EQ(dated.row->date.year, 2026);
  // -0 and 0 compare equal, so only the sign bit shows that "-0" was stored as plain 0.
  EXPECT_FALSE(std::signbit(dated.row->reading.flowingTemperature));
}

// A method of Fpv from elsewhere stands where the correlation stood: its
// refusal comes after those of the sizes and the roots.
TEST(RowComputationTest, TakesFpvFromAMethodWhenGivenOne) {
  // Answers each row with whatever `outcome` holds at the time, so the test can change the answer
  // between calls. The defaults keep only a pointer to it, so it must outlive them.
  struct Fixed : FpvMethod {
    Outcome outcome;
    Outcome fpvOf(const BatchRow&) override { return outcome; }
  } method;
  // The fields are built here because computeWith passes empty defaults and so cannot hand over a
  // method.
  std::vector<std::string_view> fields(kHeader.size());
  for (std::size_t i = 0; i < kHeader.size(); ++i)
    fields[i] = kWorkedExample.at(kHeader[i]);
  RowDefaults defaults;
  defaults.fpvMethod = &method;
  method.outcome = {1.5, ""};
  const RowOutcome taken = computeRow(fields, columns(), defaults);
  ASSERT_TRUE(taken.row);
  EXPECT_EQ(taken.row->values[static_cast<std::size_t>(Computed::Fpv)], 1.5);
  // Recomputed from the reading kept in the row, which shows that 1.5 went into the flow and not
  // just into its own column.
  EXPECT_EQ(taken.row->values[static_cast<std::size_t>(Computed::Flow)],
            computeFlowWithSupercompressibility(taken.row->reading, 0, 1.5)
                .factors.flowRate);
  method.outcome = {0, "no Fpv here"};
  EXPECT_EQ(computeRow(fields, columns(), defaults).refusal, "no Fpv here");
  // Gravity, by its place in kHeader. The method still answers with its refusal, yet the root's is
  // the one given.
  fields[3] = "-0.6";
  EXPECT_EQ(computeRow(fields, columns(), defaults).refusal,
            "no flow for these readings (a square root of a negative number)");
}

}  // namespace
}  // namespace tambro
