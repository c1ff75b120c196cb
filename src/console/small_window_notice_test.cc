/*
 * Checks the notice's exact text, line breaks included, for windows from just too narrow down to
 * narrower than a word.
 */
#include "console/small_window_notice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tambro {
namespace {

TEST(SmallWindowNoticeTest, BreaksOnlyAtSpacesToTheWidth) {
  struct Case {
    int columns;
    int rows;
    std::string notice;
  };
  // The text up to "rows;" is 57 characters, so it fits at width 57, while at 56 "rows;" moves
  // down (51 + 1 + 5 > 56). At 79 the whole notice fits exactly.
  for (const Case& c : std::vector<Case>{
           {79, 25,
            "TAMBRO needs a window of at least 80 columns and 24 rows; this "
            "one is 79 by 25."},
           {60, 20,
            "TAMBRO needs a window of at least 80 columns and 24 rows;\n"
            "this one is 60 by 20."},
           // A line that fills the width exactly stays whole.
           {57, 20,
            "TAMBRO needs a window of at least 80 columns and 24 rows;\n"
            "this one is 57 by 20."},
           {56, 20,
            "TAMBRO needs a window of at least 80 columns and 24\n"
            "rows; this one is 56 by 20."},
           {30, 10,
            "TAMBRO needs a window of at\n"
            "least 80 columns and 24 rows;\n"
            "this one is 30 by 10."},
           // A word wider than the window is a line of its own.
           {5, 3,
            "TAMBRO\nneeds\na\nwindow\nof at\nleast\n80\ncolumns\nand\n24\n"
            "rows;\nthis\none\nis 5\nby 3."},
       }) {
    // The width is printed on failure, as it differs in each case.
    EXPECT_EQ(smallWindowNotice(c.columns, c.rows), c.notice) << c.columns;
  }
}

}  // namespace
}  // namespace tambro
