/*
 * Checks how a header row is turned into input and output columns, and which headers are refused.
 * Both tests run a table of headers through InputColumns::ofHeader, which gives back either the
 * columns or the text of a refusal. The first test flattens the output columns into one string
 * through layout() and compares that; the second compares the refusal, an empty one standing for a
 * header that was taken.
 */
#include "batch/input_columns.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tambro {
namespace {

// The seven names stand in the order of Column, the order in which ofHeader looks for missing
// ones.
const std::vector<std::string_view> kReadings = {
    "tube_in",       "orifice_in",  "base_psia",         "gravity",
    "temperature_f", "static_psia", "differential_inh2o"};

// The output columns as names: an input column by its header name, a
// computed one in capitals.
std::string layout(const std::vector<std::string_view>& header,
                   const InputColumns& columns) {
  std::string text;
  for (const OutputField& field : columns.output()) {
    if (!text.empty()) text += ' ';
    if (!field.computed) {
      // The name goes in untrimmed, as the header gave it. So the first case expects two spaces
      // after differential_inh2o: one is the name's own, the other the separator.
      text += header[field.index];
      continue;
    }
    // std::toupper is undefined for a negative char, hence the cast to unsigned char.
    for (const char c : kComputedNames[field.index])
      text += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return text;
}

TEST(InputColumnsTest, PlacesEveryInputColumnAndTheComputedOnes) {
  const struct {
    std::vector<std::string_view> header;
    std::string layout;
  } cases[] = {
      {{" \tdifferential_inh2o ", "static_psia", "temperature_f", "note",
        "gravity", "base_psia", "orifice_in", "tube_in"},
       " \tdifferential_inh2o  static_psia temperature_f note gravity "
       "base_psia orifice_in tube_in FB FPB FTF FG FPV Y FR C_PRIME "
       "FLOW_MCFD"},
      // A computed column stands in for the input column of its name; a
      // volume only when there is something to compute it from.
      {{"flow_mcfd", "tube_in", "orifice_in", "base_psia", "gravity",
        "temperature_f", "static_psia", "differential_inh2o", "volume_mcf",
        " fb"},
       "FLOW_MCFD tube_in orifice_in base_psia gravity temperature_f "
       "static_psia differential_inh2o volume_mcf FB FPB FTF FG FPV Y FR "
       "C_PRIME"},
      {{"tube_in", "orifice_in", "base_psia", "gravity", "temperature_f",
        "static_psia", "differential_inh2o", "volume_mcf", "hours", "x", "x"},
       "tube_in orifice_in base_psia gravity temperature_f static_psia "
       "differential_inh2o VOLUME_MCF hours x x FB FPB FTF FG FPV Y FR "
       "C_PRIME FLOW_MCFD"},
  };
  for (const auto& c : cases) {
    // Default needs leave compressibility false, so no layout here has ZF or ZB. VOLUME_MCF shows
    // only in the third case, whose header has hours.
    auto columns = InputColumns::ofHeader(c.header, {});
    // An assertion, not an expectation: std::get below would throw if the variant held a refusal.
    ASSERT_TRUE(std::holds_alternative<InputColumns>(columns)) << c.layout;
    EXPECT_EQ(layout(c.header, std::get<InputColumns>(columns)), c.layout);
    // Carried columns such as note and x count too, since computeRow refuses a row whose number of
    // fields differs from this.
    EXPECT_EQ(std::get<InputColumns>(columns).count(), c.header.size());
  }
}

TEST(InputColumnsTest, RefusesAHeaderItCannotReadBy) {
  const auto with = [](std::vector<std::string_view> more) {
    std::vector<std::string_view> header = kReadings;
    header.insert(header.end(), more.begin(), more.end());
    return header;
  };
  const auto without = [](std::string_view name) {
    std::vector<std::string_view> header;
    for (std::string_view column : kReadings)
      if (column != name) header.push_back(column);
    return header;
  };
  const struct {
    std::vector<std::string_view> header;
    HeaderNeeds needs;
    std::string refusal;  // empty: taken
  } cases[] = {
      {{}, {}, "no column 'tube_in'"},
      {{""}, {}, "no column 'tube_in'"},
      {without("gravity"), {}, "no column 'gravity'"},
      {{"Tube_in"}, {}, "no column 'tube_in'"},
      {without("base_psia"), {}, "no column 'base_psia'"},
      {without("base_psia"), {.basePressureGiven = true}, ""},
      {kReadings, {.file = true}, "no column 'file'"},
      {with({"file"}), {.file = true}, ""},
      {with({" gravity"}), {}, "column 'gravity' appears twice"},
      {with({"well", "well\t"}), {}, "column 'well' appears twice"},
      {with({"fpv", "fpv"}), {}, "column 'fpv' appears twice"},
      // Duplicates come before a missing column.
      {{"hours", "hours"}, {}, "column 'hours' appears twice"},
  };
  for (const auto& c : cases) {
    auto columns = InputColumns::ofHeader(c.header, c.needs);
    // Null when the header was taken, which the comparison turns into the empty text.
    const std::string* refusal = std::get_if<std::string>(&columns);
    EXPECT_EQ(refusal ? *refusal : "", c.refusal);
  }
}

}  // namespace
}  // namespace tambro
