#include "console/page_model.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "testing/utf8_locale_test.h"

namespace tambro {
namespace {

// Double-width characters need a UTF-8 LC_CTYPE for wcwidth.
using PageModelTest = Utf8LocaleTest;

PageModel modelOf(const std::vector<std::string>& writes, int columns = 80) {
  PageModel page(columns, CellWidths(true));
  for (const std::string& bytes : writes) page.write(bytes);
  return page;
}

std::map<int, std::string> usedRows(const PageModel& page) {
  std::map<int, std::string> rows;
  for (int row = 0; row < PageModel::kRows; ++row)
    if (!page.rowText(row).empty()) rows[row] = page.rowText(row);
  return rows;
}

std::string lines(int first, int last) {
  std::string text;
  for (int n = first; n <= last; ++n)
    text += "L" + std::to_string(n) + (n < last ? "\n" : "");
  return text;
}

struct WriteCase {
  const char* name;
  std::vector<std::string> writes;
  std::map<int, std::string> rows;
  PageModel::Cursor cursor;
  int columns = 80;
};

TEST_F(PageModelTest, FollowsWhatTheConsoleWrites) {
  const std::string x80(80, 'x');
  std::map<int, std::string> scrolled;
  for (int row = 0; row < 25; ++row)
    scrolled[row] = "L" + std::to_string(row + 1);
  for (const WriteCase& c : std::vector<WriteCase>{
           {"line ends", {"ab\ncd"}, {{0, "ab"}, {1, "cd"}}, {1, 2}},
           {"carriage return", {"abc\rX"}, {{0, "Xbc"}}, {0, 1}},
           {"tab", {"a\tb"}, {{0, "a       b"}}, {0, 9}},
           {"cursor position",
            {"top\x1b[11;6HR10C5"},
            {{0, "top"}, {10, "     R10C5"}},
            {10, 10}},
           {"erase keeps the cursor",
            {"junk\n\x1b[0m\x1b[2JX"},
            {{1, "X"}},
            {1, 1}},
           {"erase to the end of the row",
            {"abcdef\r\x1b[3C\x1b[K"},
            {{0, "abc"}},
            {0, 3}},
           {"cursor up", {"a\nb\x1b[1Ac"}, {{0, "ac"}, {1, "b"}}, {0, 2}},
           {"column", {"abcdef\x1b[3GZ"}, {{0, "abZdef"}}, {0, 3}},
           {"deferred wrap", {x80}, {{0, x80}}, {0, 79, true}},
           {"wrap on the next character",
            {x80, "y"},
            {{0, x80}, {1, "y"}},
            {1, 1}},
           {"no wrap at 80 in a wider window",
            {std::string(90, 'w')},
            {{0, std::string(90, 'w')}},
            {0, 90},
            100},
           {"scrolls at the bottom row", {lines(0, 25)}, scrolled, {24, 3}},
           {"double width",
            {"\xe6\x9d\xb1\xe4\xba\xac"},
            {{0, "\xe6\x9d\xb1\xe4\xba\xac"}},
            {0, 4}},
           {"double width does not fit the last column",
            {std::string(79, 'a'), "\xe6\x9d\xb1"},
            {{0, std::string(79, 'a')}, {1, "\xe6\x9d\xb1"}},
            {1, 2}},
           {"writing over half of a double-width character",
            {"\xe6\x9d\xb1\rx"},
            {{0, "x"}},
            {0, 1}},
           {"combining mark joins its letter",
            {"e\xcc\x81z"},
            {{0, "e\xcc\x81z"}},
            {0, 2}},
           {"sequence cut between writes",
            {"ab\x1b[", "2;3Hc"},
            {{0, "ab"}, {1, "  c"}},
            {1, 3}},
           {"colours change no cell", {"\x1b[0mz"}, {{0, "z"}}, {0, 1}},
       }) {
    const PageModel page = modelOf(c.writes, c.columns);
    EXPECT_EQ(usedRows(page), c.rows) << c.name;
    EXPECT_EQ(page.cursor().row, c.cursor.row) << c.name;
    EXPECT_EQ(page.cursor().column, c.cursor.column) << c.name;
    EXPECT_EQ(page.cursor().wrapPending, c.cursor.wrapPending) << c.name;
  }
}

// A listing's block goes in at once, skipping what scrolls off; the page
// must be the one that taking it piece by piece gives.
TEST_F(PageModelTest, BulkWriteGivesThePageOfSmallWrites) {
  std::string listing = "\x1b[0m\x1b[2J\x1b[1;1Hheader\n";
  for (int n = 0; n < 3000; ++n)
    listing += std::string(static_cast<std::size_t>(n % 170), 'a' + n % 26) +
               (n % 7 == 0 ? "\r\xe6\x9d\xb1" : "") + "\n";
  listing += "last";
  for (int columns : {80, 100}) {
    PageModel bulk(columns, CellWidths(true));
    bulk.write(listing);
    PageModel pieces(columns, CellWidths(true));
    for (std::size_t at = 0; at < listing.size(); at += 100)
      pieces.write(listing.substr(at, 100));
    EXPECT_EQ(usedRows(bulk), usedRows(pieces)) << columns;
    EXPECT_EQ(bulk.cursor().row, pieces.cursor().row);
    EXPECT_EQ(bulk.cursor().column, pieces.cursor().column);
  }
}

// The repaint, taken by a terminal with a blank screen, gives the same
// page and the same cursor, a pending wrap included.
TEST_F(PageModelTest, RepaintGivesThePageBack) {
  for (const WriteCase& c : std::vector<WriteCase>{
           {"a page with a prompt",
            {"\n\n     Enter operator name\n     or ^C to exit:       Jo"},
            {},
            {}},
           {"cursor above the last row", {"a\n\n\nb\x1b[2;3H"}, {}, {}},
           {"pending wrap", {std::string(80, 'x')}, {}, {}},
           {"pending wrap after a double-width character",
            {std::string(78, 'x') + "\xe6\x9d\xb1"},
            {},
            {}},
           {"a scrolled page", {lines(0, 40)}, {}, {}},
           {"a wide window", {std::string(99, 'w') + "\nz"}, {}, {}, 100},
       }) {
    const PageModel page = modelOf(c.writes, c.columns);
    PageModel terminal = modelOf({"garbage\n\x1b[5;5Hmore"}, c.columns);
    terminal.write(page.repaint());
    EXPECT_EQ(usedRows(terminal), usedRows(page)) << c.name;
    EXPECT_EQ(terminal.cursor().row, page.cursor().row) << c.name;
    EXPECT_EQ(terminal.cursor().column, page.cursor().column) << c.name;
    EXPECT_EQ(terminal.cursor().wrapPending, page.cursor().wrapPending)
        << c.name;
  }
}

TEST_F(PageModelTest, RepaintWritesOnlyTheRowsInUse) {
  EXPECT_EQ(modelOf({"top\n\nx"}).repaint(),
            "\x1b[0m\x1b[2J\x1b[1;1Htop\n\nx\r\x1b[1C");
  EXPECT_EQ(modelOf({"a\n\nb\x1b[1;1H"}).repaint(),
            "\x1b[0m\x1b[2J\x1b[1;1Ha\n\nb\r\x1b[2A");
}

TEST_F(PageModelTest, NarrowerWindowCutsTheRows) {
  PageModel page = modelOf({std::string(85, 'w') + "\xe6\x9d\xb1"}, 100);
  page.resize(86);  // cuts the double-width character in half
  EXPECT_EQ(page.rowText(0), std::string(85, 'w'));
  EXPECT_EQ(page.cursor().column, 85);
  page.resize(80);
  EXPECT_EQ(page.rowText(0), std::string(80, 'w'));
  EXPECT_EQ(page.cursor().column, 79);
  EXPECT_FALSE(page.cursor().wrapPending);
}

}  // namespace
}  // namespace tambro
