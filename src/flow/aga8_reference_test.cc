// Checks DETAIL and GROSS method 2 against the published reference values of
// AGA Report No. 8, each case to its own tolerance: NIST's full-precision
// example values, NIST's tables to their printed digits, the 1994 GROSS
// tables, and regression values of an independent implementation. The
// cases live in the tests' data (reference.json).
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "flow/aga8_detail.h"
#include "flow/aga8_gross.h"
#include "testing/json_reader.h"

namespace tambro {
namespace {

const std::string kDataDir =
    std::string(TAMBRO_SOURCE_DIR) + "/tests/data/aga8/";

// Base conditions of the reference's Fpv: 60 F and 14.73 psia.
constexpr double kBaseTemperature = (60 + 459.67) / 1.8;
constexpr double kBasePressure = 14.73 * 6.894757293168361;

const JsonValue& reference() {
  static const JsonValue document = [] {
    std::ifstream file(kDataDir + "reference.json", std::ios::binary);
    if (!file) throw std::runtime_error("no reference.json");
    const std::string text((std::istreambuf_iterator<char>(file)), {});
    return JsonValue::parse(text);
  }();
  return document;
}

// The index of each component name, from the first column of the
// components' table.
std::map<std::string, std::size_t> componentIndex() {
  std::ifstream file(kDataDir + "detail_components.csv");
  std::map<std::string, std::size_t> index;
  std::string line;
  std::getline(file, line);
  while (std::getline(file, line)) {
    const std::size_t first = line.find(',');
    const std::size_t second = line.find(',', first + 1);
    index[line.substr(first + 1, second - first - 1)] = index.size();
  }
  return index;
}

Aga8Composition composition(const JsonValue& fractions) {
  static const std::map<std::string, std::size_t> index = componentIndex();
  Aga8Composition x{};
  for (const auto& [name, fraction] : fractions.object())
    x[index.at(name)] = fraction.number();
  return x;
}

Aga8Composition caseComposition(const JsonValue& inputs) {
  if (inputs.has("mole_fraction")) return composition(inputs["mole_fraction"]);
  return composition(
      reference()["gases"][inputs["gas"].string()]["mole_fraction"]);
}

// What the program computes for a case, by output name; the outputs of
// methods the program does not take are left out.
using Outputs = std::map<std::string, double>;

Outputs detailOutputs(const JsonValue& inputs) {
  const DetailMixture mixture(caseComposition(inputs));
  const double t = inputs["T_K"].number();
  const DetailIsotherm isotherm(mixture, t);
  Outputs out{{"M_g_per_mol", mixture.molarMass()}};
  double density;
  if (inputs.has("D_mol_per_dm3")) {
    density = inputs["D_mol_per_dm3"].number();
  } else {
    const std::optional<Aga8Density> solved =
        detailDensity(mixture, t, inputs["P_kPa"].number());
    if (!solved) return out;
    density = solved->density;
    out["D_mol_per_dm3"] = density;
  }
  const DetailState state = isotherm.at(density);
  out["Z"] = state.z;
  out["P_kPa"] = state.pressure;
  out["dPdD"] = state.slope;
  return out;
}

std::optional<GrossGas> method2Gas(const JsonValue& inputs) {
  return characterizeGrossMethod2(
      inputs["Gr"].number(), inputs["x_n2"].number(), inputs["x_co2"].number(),
      {inputs["Td_K"].number(), inputs["Pd_kPa"].number()});
}

std::optional<Aga8Density> grossState(const GrossGas& gas, double t, double p) {
  const std::optional<GrossVirials> virials = grossVirials(gas, t);
  if (!virials) return std::nullopt;
  return grossDensity(*virials, t, p);
}

Outputs gross2Outputs(const JsonValue& inputs) {
  const std::optional<GrossGas> gas = method2Gas(inputs);
  if (!gas) return {};
  const std::optional<Aga8Density> state =
      grossState(*gas, inputs["T_K"].number(), inputs["P_kPa"].number());
  if (!state) return {};
  return {{"D_mol_per_dm3", state->density}, {"Z", state->z}};
}

Outputs fpvDetailOutputs(const JsonValue& inputs) {
  const DetailMixture mixture(caseComposition(inputs));
  const std::optional<Aga8Density> flowing =
      detailDensity(mixture, inputs["T_K"].number(), inputs["P_kPa"].number());
  const std::optional<Aga8Density> base =
      detailDensity(mixture, kBaseTemperature, kBasePressure);
  if (!flowing || !base) return {};
  return {{"Fpv", std::sqrt(base->z / flowing->z)}};
}

Outputs fpvGross2Outputs(const JsonValue& inputs) {
  const std::optional<GrossGas> gas = method2Gas(inputs);
  if (!gas) return {};
  const std::optional<Aga8Density> flowing =
      grossState(*gas, inputs["T_K"].number(), inputs["P_kPa"].number());
  const std::optional<Aga8Density> base =
      grossState(*gas, kBaseTemperature, kBasePressure);
  if (!flowing || !base) return {};
  return {{"Fpv", std::sqrt(base->z / flowing->z)}};
}

// nullopt for the methods the program does not take: GROSS from a full
// composition, GROSS method 1 and the GROSS relative density.
std::optional<Outputs> computed(const JsonValue& c) {
  const std::string& method = c["method"].string();
  const JsonValue& inputs = c["inputs"];
  if (method == "detail") return detailOutputs(inputs);
  if (method == "gross2") return gross2Outputs(inputs);
  if (method == "fpv_detail") return fpvDetailOutputs(inputs);
  if (method == "fpv_gross2") return fpvGross2Outputs(inputs);
  return std::nullopt;
}

// Outputs the program does not compute: the second density and
// temperature derivatives NIST prints, and GROSS's implied heating value.
const std::set<std::string> kNotComputed = {"d2PdD2", "dPdT", "Hv_MJ_per_m3"};

bool within(double got, double want, const JsonValue& tolerance) {
  const double bound = tolerance["kind"].string() == "rel"
                           ? tolerance["value"].number() * std::fabs(want)
                           : tolerance["value"].number();
  return std::fabs(got - want) <= bound;
}

const JsonValue& caseNamed(const std::string& id) {
  for (const JsonValue& c : reference()["cases"].array())
    if (c["id"].string() == id) return c;
  throw std::runtime_error("no case " + id);
}

TEST(Aga8ReferenceTest, EveryCaseOfDetailAndGrossMethod2MeetsItsTolerance) {
  std::map<std::string, int> checkedByStatus;
  int skipped = 0;
  for (const JsonValue& c : reference()["cases"].array()) {
    const std::optional<Outputs> got = computed(c);
    if (!got) {
      ++skipped;
      continue;
    }
    const std::string& id = c["id"].string();
    for (const auto& [name, want] : c["outputs"].object()) {
      if (kNotComputed.count(name)) continue;
      const auto found = got->find(name);
      if (found == got->end()) {
        ADD_FAILURE() << id << ": no " << name;
        continue;
      }
      EXPECT_TRUE(within(found->second, want.number(), c["tolerance"]))
          << id << ": " << name << " " << found->second << ", published "
          << want.number();
    }
    ++checkedByStatus[c["status"].string()];
  }
  // Every source is there: a reference file that lost a kind of case would
  // otherwise pass unseen.
  EXPECT_EQ(checkedByStatus["published-NIST-full"], 2);
  EXPECT_EQ(checkedByStatus["published-NIST-table"], 548);
  EXPECT_EQ(checkedByStatus["published-AGA8-1994"], 160);
  EXPECT_EQ(checkedByStatus["computed-oracle"], 260);
  EXPECT_EQ(skipped, 352);
}

double relativeError(double got, double want) {
  return std::fabs(got - want) / std::fabs(want);
}

TEST(Aga8ReferenceTest, NistDetailExampleToFullPrecision) {
  const JsonValue& c = caseNamed("nist_detail_example");
  const Outputs got = detailOutputs(c["inputs"]);
  for (const std::string name : {"M_g_per_mol", "D_mol_per_dm3", "Z", "dPdD"}) {
    ASSERT_EQ(got.count(name), 1u) << name;
    EXPECT_LE(relativeError(got.at(name), c["outputs"][name].number()), 1e-12)
        << name;
  }
}

TEST(Aga8ReferenceTest, NistGrossMethod2ExampleToFullPrecision) {
  const JsonValue& c = caseNamed("nist_gross2_example");
  const Outputs got = gross2Outputs(c["inputs"]);
  ASSERT_EQ(got.count("D_mol_per_dm3"), 1u);
  EXPECT_LE(relativeError(got.at("D_mol_per_dm3"),
                          c["outputs"]["D_mol_per_dm3"].number()),
            1e-12);
}

}  // namespace
}  // namespace tambro
