#include "report/print_job_title.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tambro {
namespace {

TEST(PrintJobTitleTest, NamesAResultsSheetByWellAndRunDate) {
  RunHeader header;
  header.wellName = "Well 7";
  header.date.day = 7;
  header.date.month = 3;
  header.date.year = 1991;
  EXPECT_EQ(resultsJobTitle(header), "TAMBRO results Well 7 03-07-1991");
  header.wellName = "";
  header.date.day = 31;
  header.date.month = 12;
  header.date.year = 12345;
  EXPECT_EQ(resultsJobTitle(header), "TAMBRO results  12-31-12345");
}

TEST(PrintJobTitleTest, NamesAListingByFileAndChosenMonth) {
  EXPECT_EQ(listingJobTitle("gas.dat", 3, 1991),
            "TAMBRO listing gas.dat 03-1991");
  // An answer that set nothing leaves 0.
  EXPECT_EQ(listingJobTitle("data/well 7.dat", 0, 0),
            "TAMBRO listing data/well 7.dat 00-0000");
}

TEST(PrintJobTitleTest, ShowsANameWithoutControlsAndCutAtACharacter) {
  const std::string e = "\xC3\xA9";  // é, two bytes
  struct Case {
    std::string name;
    std::string shown;
  };
  const std::vector<Case> cases = {
      {"tab\there\x1B[2J\x7F", "tab?here?[2J?"},
      {std::string("nul\0byte", 8), "nul?byte"},
      {std::string(60, 'a'), std::string(60, 'a')},
      {std::string(61, 'a'), std::string(60, 'a')},
      // A two-byte character that would end at byte 61 is left out whole.
      {std::string(59, 'a') + e + "b", std::string(59, 'a')},
      {std::string(58, 'a') + e + "b", std::string(58, 'a') + e},
      // A byte that starts no character counts as one.
      {std::string(59, 'a') + "\xC3" + "b", std::string(59, 'a') + "\xC3"},
      {"caf" + e + " \x81\x9B", "caf" + e + " \x81\x9B"},
  };
  for (const Case& c : cases) EXPECT_EQ(titleName(c.name), c.shown) << c.name;
}

}  // namespace
}  // namespace tambro
