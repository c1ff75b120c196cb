#include "dialogue/failure_pages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/fake_console.h"

namespace tambro {
namespace {

std::string printFailurePage(const std::string& reasonRows) {
  return "<CLS><HOME><AT 10,5>The print-out did not reach the printer:" +
         reasonRows + "<AT 14,5>Any key to continue <KEY>";
}

// A reason wider than its row is broken at spaces onto the two rows under
// it, from the same column, to the window's last column; a word wider than
// a row is broken where the row ends; what passes the third row is cut.
TEST(FailurePagesTest, ALongReasonIsBrokenOntoTheRowsUnderIt) {
  const std::string lpdest =
      "lp: Error - LPDEST environment variable names default destination "
      "that does not exist.";
  const std::string words = "word ";
  std::string many;
  for (int i = 0; i < 60; ++i) many += words;
  const std::string row15 = "word word word ";
  const std::string row75 = row15 + row15 + row15 + row15 + "word word word";
  struct Case {
    int columns;
    std::string reason;
    std::string rows;
  };
  for (const Case& c : std::vector<Case>{
           {80, "Permission denied", "<AT 11,5>Permission denied"},
           {80, lpdest,
            "<AT 11,5>lp: Error - LPDEST environment variable names default "
            "destination that does<AT 12,5>not exist."},
           // A wider window gives the reason a longer row.
           {100, lpdest, "<AT 11,5>" + lpdest},
           {80, many,
            "<AT 11,5>" + row75 + "<AT 12,5>" + row75 + "<AT 13,5>" + row75},
           {80, "open: " + std::string(160, 'x'),
            "<AT 11,5>open: " + std::string(69, 'x') + "<AT 12,5>" +
                std::string(75, 'x') + "<AT 13,5>" + std::string(16, 'x')},
           // Nothing that acts on the terminal: a line end or a tab is '?'.
           {80, "lp:\tone\r\ntwo", "<AT 11,5>lp:?one??two"},
       }) {
    FakeConsole console("k");
    console.setColumns(c.columns);
    showPrintFailure(console, refusedBecause("lp", c.reason));
    EXPECT_EQ(console.transcript(), printFailurePage(c.rows)) << c.reason;
  }
}

TEST(FailurePagesTest, TheStorePageBreaksItsReasonAlike) {
  FakeConsole console("y");
  const std::string reason =
      "Not a gas data file (its third line is not the column header) and "
      "more words";
  EXPECT_TRUE(askStoreElsewhere(console, refusedBecause("", reason)));
  EXPECT_EQ(console.transcript(),
            "<CLS><HOME><AT 10,5>The measurement was not stored in that file:"
            "<AT 11,5>Not a gas data file (its third line is not the column "
            "header) and more<AT 12,5>words<AT 14,5>Store it in another file "
            "(y or n)? <KEY>");
}

}  // namespace
}  // namespace tambro
