// Holds the AGA-8 coefficient tables of the source against the digits of
// the published tables, kept as CSV in the tests' data: every value must be
// the double of its CSV text, and every row must be there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "flow/aga8_detail_tables.h"
#include "flow/aga8_gross_tables.h"

namespace tambro {
namespace {

using CsvRow = std::map<std::string, std::string>;

// A comma at the very end adds no field and an empty line gives none, while an empty field between
// two commas is kept: "a,,b" gives three fields, "a,b," only two.
std::vector<std::string> splitCommas(const std::string& line) {
  std::vector<std::string> fields;
  std::stringstream stream(line);
  std::string field;
  while (std::getline(stream, field, ',')) fields.push_back(field);
  return fields;
}

// The rows of a CSV table without quoted fields, by the names of its header.
std::vector<CsvRow> readTable(const std::string& name) {
  // The path starts at the source tree, so the test finds its data whatever directory it runs in.
  std::ifstream file(std::string(TAMBRO_SOURCE_DIR) + "/tests/data/aga8/" +
                     name);
  // ASSERT cannot be used in a function that returns a value. A file that does not open is
  // reported here and yields no rows, which the callers' size or found checks then report too.
  EXPECT_TRUE(file) << name;
  std::string line;
  std::getline(file, line);
  const std::vector<std::string> header = splitCommas(line);
  std::vector<CsvRow> rows;
  while (std::getline(file, line)) {
    // std::getline removes only the newline. A carriage return left behind would become part of
    // the last field, and a line holding nothing else would not count as empty.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    const std::vector<std::string> fields = splitCommas(line);
    // A row of the wrong length fails the test but is still kept, with as many columns as header
    // and line share.
    EXPECT_EQ(fields.size(), header.size()) << name << ": " << line;
    CsvRow row;
    for (std::size_t i = 0; i < header.size() && i < fields.size(); ++i)
      row[header[i]] = fields[i];
    rows.push_back(row);
  }
  return rows;
}

// A missing column is recorded as a failure and read as 0, so the remaining columns of the row are
// still compared. The callers compare the result with EXPECT_EQ, without a tolerance: a last digit
// that changes the double is enough to fail.
double value(const CsvRow& row, const std::string& column) {
  const auto found = row.find(column);
  EXPECT_NE(found, row.end()) << column;
  return found == row.end() ? 0 : std::strtod(found->second.c_str(), nullptr);
}

TEST(Aga8DetailTablesTest, TermsAreThePublishedDigits) {
  const std::vector<CsvRow> rows = readTable("detail_terms.csv");
  // This must stop the test, not just report: the loop indexes the program's table by the row
  // number of the CSV.
  ASSERT_EQ(rows.size(), kDetailTerms.size());
  for (std::size_t n = 0; n < rows.size(); ++n) {
    const CsvRow& row = rows[n];
    const DetailTerm& term = kDetailTerms[n];
    SCOPED_TRACE("term " + row.at("n"));
    // The CSV counts from 1 and the array from 0, so the first row, at n = 0, must say 1. This
    // holds the file to the array's order, on which the pairing of row and term rests.
    EXPECT_EQ(value(row, "n"), n + 1);
    EXPECT_EQ(term.a, value(row, "a_n"));
    EXPECT_EQ(term.b, value(row, "b_n"));
    EXPECT_EQ(term.c, value(row, "c_n"));
    EXPECT_EQ(term.k, value(row, "k_n"));
    EXPECT_EQ(term.u, value(row, "u_n"));
    EXPECT_EQ(term.g, value(row, "g_n"));
    EXPECT_EQ(term.q, value(row, "q_n"));
    EXPECT_EQ(term.f, value(row, "f_n"));
    EXPECT_EQ(term.s, value(row, "s_n"));
    EXPECT_EQ(term.w, value(row, "w_n"));
  }
}

TEST(Aga8DetailTablesTest, ComponentsAreThePublishedDigits) {
  const std::vector<CsvRow> rows = readTable("detail_components.csv");
  ASSERT_EQ(rows.size(), kDetailComponents.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const CsvRow& row = rows[i];
    const DetailComponent& c = kDetailComponents[i];
    SCOPED_TRACE(row.at("name"));
    EXPECT_EQ(value(row, "i"), i + 1);
    EXPECT_EQ(c.molarMass, value(row, "M_i"));
    EXPECT_EQ(c.energy, value(row, "E_i"));
    EXPECT_EQ(c.size, value(row, "K_i"));
    EXPECT_EQ(c.orientation, value(row, "G_i"));
    EXPECT_EQ(c.quadrupole, value(row, "Q_i"));
    EXPECT_EQ(c.highTemperature, value(row, "F_i"));
    EXPECT_EQ(c.dipole, value(row, "S_i"));
    EXPECT_EQ(c.association, value(row, "W_i"));
  }
  // The loop has matched rows and components position by position, so looking up the names in the
  // CSV shows that these index constants point at the right components.
  EXPECT_EQ(rows[kAga8Methane].at("name"), "methane");
  EXPECT_EQ(rows[kAga8Nitrogen].at("name"), "nitrogen");
  EXPECT_EQ(rows[kAga8CarbonDioxide].at("name"), "carbon_dioxide");
}

TEST(Aga8DetailTablesTest, BinaryParametersAreThePublishedDigits) {
  const std::vector<CsvRow> rows = readTable("detail_binary.csv");
  ASSERT_EQ(rows.size(), kDetailBinaries.size());
  for (std::size_t p = 0; p < rows.size(); ++p) {
    const CsvRow& row = rows[p];
    const DetailBinary& pair = kDetailBinaries[p];
    SCOPED_TRACE(row.at("name_i") + " " + row.at("name_j"));
    // The program's component indexes start at 0 and those of the CSV at 1: a pair stored as 0 and
    // 1 is listed as 1 and 2.
    EXPECT_EQ(pair.i + 1, value(row, "i"));
    EXPECT_EQ(pair.j + 1, value(row, "j"));
    EXPECT_EQ(pair.energy, value(row, "E_ij"));
    EXPECT_EQ(pair.conformalEnergy, value(row, "U_ij"));
    EXPECT_EQ(pair.size, value(row, "K_ij"));
    EXPECT_EQ(pair.orientation, value(row, "G_ij"));
  }
}

TEST(Aga8DetailTablesTest, GasConstantIsThePublishedOne) {
  // Both methods' tables list R, and the program has one constant for it, which must equal the two
  // values.
  for (const std::string table :
       {"detail_constants.csv", "gross_constants.csv"}) {
    bool found = false;
    for (const CsvRow& row : readTable(table)) {
      if (row.at("name") != "R") continue;
      found = true;
      EXPECT_EQ(kAga8GasConstant, value(row, "value")) << table;
    }
    // Without this, a table that has no R row would pass with nothing compared.
    EXPECT_TRUE(found) << table;
  }
}

void expectQuadratic(const TemperatureQuadratic& q, const CsvRow& row) {
  EXPECT_EQ(q.t0, value(row, "t0"));
  EXPECT_EQ(q.t1, value(row, "t1"));
  EXPECT_EQ(q.t2, value(row, "t2"));
}

TEST(Aga8GrossTablesTest, InertVirialsAreThePublishedDigits) {
  // Keyed by the coefficient's name in the CSV, so the order of the file's rows does not matter
  // here.
  const std::map<std::string, TemperatureQuadratic> program = {
      {"B_N2_N2", kGrossBN2N2},           {"B_N2_CO2", kGrossBN2CO2},
      {"B_CO2_CO2", kGrossBCO2CO2},       {"C_N2_N2_N2", kGrossCN2N2N2},
      {"C_N2_N2_CO2", kGrossCN2N2CO2},    {"C_N2_CO2_CO2", kGrossCN2CO2CO2},
      {"C_CO2_CO2_CO2", kGrossCCO2CO2CO2}};
  const std::vector<CsvRow> rows = readTable("gross_inert_virials.csv");
  ASSERT_EQ(rows.size(), program.size());
  for (const CsvRow& row : rows) {
    SCOPED_TRACE(row.at("coefficient"));
    ASSERT_EQ(program.count(row.at("coefficient")), 1u);
    expectQuadratic(program.at(row.at("coefficient")), row);
  }
}

TEST(Aga8GrossTablesTest, HydrocarbonVirialsAreThePublishedDigits) {
  const std::vector<CsvRow> rows = readTable("gross_hydrocarbon_virials.csv");
  // Two coefficients, B_CH and C_CH, with a row for each of the powers 0, 1 and 2.
  ASSERT_EQ(rows.size(), 6u);
  for (const CsvRow& row : rows) {
    SCOPED_TRACE(row.at("coefficient") + " " + row.at("hch_power"));
    const auto power = static_cast<std::size_t>(value(row, "hch_power"));
    // The power indexes an array below, so a larger one must end the test first.
    ASSERT_LT(power, 3u);
    const std::string& name = row.at("coefficient");
    // The choice below takes any name other than B_CH for C_CH, so other names must stop here.
    ASSERT_TRUE(name == "B_CH" || name == "C_CH");
    expectQuadratic(
        (name == "B_CH" ? kGrossHydrocarbonB : kGrossHydrocarbonC)[power], row);
  }
}

TEST(Aga8GrossTablesTest, ConstantsAreThePublishedDigits) {
  // The heating-value temperature factor serves only the heating value,
  // which the program does not compute.
  const std::map<std::string, double> program = {
      {"R", kAga8GasConstant},
      {"M_air", kGrossAirMolarMass},
      {"B_air_t0", kGrossAirB.t0},
      {"B_air_t1", kGrossAirB.t1},
      {"B_air_t2", kGrossAirB.t2},
      {"G1", kGrossG1},
      {"G2", kGrossG2},
      {"k_BCHN2_0", kGrossBN2Factor0},
      {"k_BCHN2_1", kGrossBN2Factor1},
      {"k_BCHN2_T", kGrossBN2FactorT},
      {"k_BCHCO2", kGrossBCO2Factor},
      {"k_CN2_0", kGrossCN2Factor0},
      {"k_CN2_1", kGrossCN2Factor1},
      {"k_CN2_T", kGrossCN2FactorT},
      {"k_CCO2", kGrossCCO2Factor},
      {"k_CN2CO2", kGrossCN2CO2Factor}};
  std::size_t checked = 0;
  for (const CsvRow& row : readTable("gross_constants.csv")) {
    const std::string& name = row.at("name");
    if (name == "hv_temp_coeff") continue;
    SCOPED_TRACE(name);
    // Ends the test with the row's name in the trace, where at() would throw on an unknown name.
    ASSERT_EQ(program.count(name), 1u);
    EXPECT_EQ(program.at(name), value(row, "value"));
    ++checked;
  }
  // The loop sees only what the file lists. The count shows a constant that the file lacks: with
  // one of the sixteen rows gone, checked ends at 15.
  EXPECT_EQ(checked, program.size());
}

}  // namespace
}  // namespace tambro
