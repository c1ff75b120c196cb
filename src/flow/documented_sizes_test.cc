// The tables of valid tube and orifice sizes in README.md and in the manual
// page docs/tambro.1, read from the source tree and held against the
// program's orifice factor table: every pair the program knows is listed,
// and every listed pair is one the program knows.
#include <gtest/gtest.h>

#include <charconv>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "flow/orifice_factor_table.h"

namespace tambro {
namespace {

using SizePair = std::pair<double, double>;  // tube, orifice; inches

// What a document lists, and the parts of it that did not read as sizes.
struct DocumentedSizes {
  std::vector<SizePair> pairs;
  std::vector<std::string> unreadable;
};

std::string trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return "";
  const auto last = text.find_last_not_of(" \t");
  return std::string(text.substr(first, last - first + 1));
}

// A whole decimal number, or nullopt: a stray character must not pass.
std::optional<double> numberOf(std::string_view text) {
  double value = 0;
  const auto [end, error] =
      std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty())
    return std::nullopt;
  return value;
}

// Adds the pairs of one tube with the bores of a comma-separated list.
void addBores(DocumentedSizes& sizes, double tube, std::string_view list) {
  std::size_t start = 0;
  while (start <= list.size()) {
    std::size_t comma = list.find(',', start);
    if (comma == std::string_view::npos) comma = list.size();
    const std::string item = trimmed(list.substr(start, comma - start));
    if (const auto bore = numberOf(item)) {
      sizes.pairs.emplace_back(tube, *bore);
    } else {
      sizes.unreadable.push_back(item);
    }
    start = comma + 1;
  }
}

std::vector<std::string> linesOf(const std::string& path) {
  std::ifstream file(path);
  EXPECT_TRUE(file.good()) << "cannot read " << path;
  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);) lines.push_back(line);
  return lines;
}

// README.md: under "## Tube and orifice sizes", a Markdown table whose rows
// are "| tube | bore, bore, ... |"; its header and rule rows are skipped.
DocumentedSizes readmeSizes() {
  DocumentedSizes sizes;
  bool inSection = false;
  for (const std::string& line : linesOf(TAMBRO_SOURCE_DIR "/README.md")) {
    if (line.starts_with("#")) {
      inSection = line == "## Tube and orifice sizes";
      continue;
    }
    if (!inSection || !line.starts_with("|")) continue;
    const std::string_view row = std::string_view(line).substr(1);
    const auto bar = row.find('|');
    const auto end = row.rfind('|');
    if (bar == std::string_view::npos || end == bar) {
      sizes.unreadable.push_back(line);
      continue;
    }
    const std::string tubeCell = trimmed(row.substr(0, bar));
    const auto tube = numberOf(tubeCell);
    if (!tube) {
      if (tubeCell.find_first_of("0123456789") != std::string::npos)
        sizes.unreadable.push_back(line);
      continue;  // the header or the rule under it
    }
    addBores(sizes, *tube, row.substr(bar + 1, end - bar - 1));
  }
  return sizes;
}

// docs/tambro.1: under ".SS Tube and orifice sizes", a ".TP" paragraph per
// tube, its tag ".B tube" and its text the bores, up to the next macro.
DocumentedSizes manPageSizes() {
  DocumentedSizes sizes;
  bool inSection = false;
  bool awaitingTag = false;
  std::optional<double> tube;
  std::string bores;
  auto endTube = [&] {
    if (tube) addBores(sizes, *tube, bores);
    tube.reset();
    bores.clear();
  };
  for (const std::string& line : linesOf(TAMBRO_SOURCE_DIR "/docs/tambro.1")) {
    if (line.starts_with(".SH") || line.starts_with(".SS")) {
      endTube();
      inSection = line == ".SS Tube and orifice sizes";
      awaitingTag = false;
    } else if (!inSection) {
      continue;
    } else if (awaitingTag && line.starts_with(".B ")) {
      tube = numberOf(trimmed(std::string_view(line).substr(3)));
      if (!tube) sizes.unreadable.push_back(line);
      awaitingTag = false;
    } else if (line.starts_with(".")) {
      endTube();
      awaitingTag = line.starts_with(".TP");
    } else if (tube) {
      bores += (bores.empty() ? "" : " ") + line;
    }
  }
  endTube();
  return sizes;
}

std::string described(const std::set<SizePair>& pairs) {
  std::ostringstream text;
  for (const auto& [tube, bore] : pairs) text << " " << tube << "x" << bore;
  return text.str();
}

// The document's pairs against the program's, both ways, each pair once.
void expectSameSizes(const DocumentedSizes& sizes, const char* document) {
  EXPECT_TRUE(sizes.unreadable.empty())
      << document << " has sizes that are not numbers, such as '"
      << sizes.unreadable.front() << "'";

  std::set<SizePair> program;
  for (const OrificeFactorRow& row : orificeFactorTable())
    program.emplace(row.tubeSize, row.orificeSize);
  std::set<SizePair> listed;
  std::set<SizePair> twice;
  for (const SizePair& pair : sizes.pairs)
    if (!listed.insert(pair).second) twice.insert(pair);

  std::set<SizePair> missing;
  for (const SizePair& pair : program)
    if (!listed.contains(pair)) missing.insert(pair);
  std::set<SizePair> unknown;
  for (const SizePair& pair : listed)
    if (!program.contains(pair)) unknown.insert(pair);

  EXPECT_TRUE(missing.empty())
      << document << " lacks these pairs:" << described(missing);
  EXPECT_TRUE(unknown.empty())
      << document << " lists pairs the program lacks:" << described(unknown);
  EXPECT_TRUE(twice.empty())
      << document << " lists these pairs twice:" << described(twice);
}

TEST(DocumentedSizesTest, ReadmeListsExactlyTheProgramsPairs) {
  expectSameSizes(readmeSizes(), "README.md");
}

TEST(DocumentedSizesTest, ManPageListsExactlyTheProgramsPairs) {
  expectSameSizes(manPageSizes(), "docs/tambro.1");
}

}  // namespace
}  // namespace tambro
