#include "console/plain_cursor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/page_model.h"
#include "console/written_text.h"
#include "testing/utf8_locale_test.h"

namespace tambro {
namespace {

// Double-width characters need a UTF-8 LC_CTYPE for wcwidth.
using PlainCursorTest = Utf8LocaleTest;

std::string lines(int count, std::string_view line) {
  std::string text;
  for (int n = 0; n < count; ++n) (text += line) += '\n';
  return text;
}

// The plain layout must put the cursor where a terminal without control
// sequences (the page model on TERM=dumb) puts it, for rows that fit the
// page's width, however the text is cut into blocks.
TEST_F(PlainCursorTest, StandsWhereTheTerminalsCursorStands) {
  const std::string listing = lines(2000, std::string(70, '7'));
  struct Case {
    const char* name;
    std::vector<std::string> blocks;
  };
  for (const Case& c : std::vector<Case>{
           {"a prompt", {"Enter well or lease name "}},
           {"rows of a page", {"\n\n     Op\n     Well\n", "     3-7-1991"}},
           {"a line end alone", {"abc", "\n"}},
           {"line ends across blocks", {"a\nb", "c\n\nd", "ef"}},
           {"scrolled past the last row", {lines(30, "row"), "tail"}},
           {"held at the last row", {lines(24, "r"), "x\n", "y\n", "z"}},
           {"a listing's bulk", {"head\n", listing, listing + "Any key "}},
           {"double width and marks",
            {"\xe6\x9d\xb1\xe4\xba\xac", "e\xcc\x81z\nab\xe6\x9d\xb1"}},
           {"carriage return, backspace, tab", {"abcd\rx", "\b\bq\tr"}},
           {"controls that show nothing",
            {"a\x07"
             "b\x1b"
             "c"}},
       }) {
    PlainCursor cursor{CellWidths(true)};
    PageModel page(80, CellWidths(true));
    for (const std::string& block : c.blocks) {
      cursor.follow(block);
      followWrittenText(page, block);
    }
    EXPECT_EQ(cursor.row(), page.cursor().row) << c.name;
    EXPECT_EQ(cursor.column(), page.cursor().column) << c.name;
  }
}

TEST_F(PlainCursorTest, NewPageStartsAtRowZero) {
  PlainCursor cursor{CellWidths(true)};
  cursor.follow(lines(5, "x") + "prompt ");
  EXPECT_FALSE(cursor.atLineStart());
  cursor.newPage();
  EXPECT_EQ(cursor.row(), 0);
  EXPECT_TRUE(cursor.atLineStart());
  cursor.follow("\n\n");
  EXPECT_EQ(cursor.row(), 2);
  EXPECT_TRUE(cursor.atLineStart());
}

}  // namespace
}  // namespace tambro
