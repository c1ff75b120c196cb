/*
 * Checks the page model against rows and cursors worked out by hand, and against a second route
 * that must end alike: small writes for a bulk one, a repainted terminal for the page it came
 * from. Steps are chained by hand or made by written(), modelOf() plays them into a new page, and
 * usedRows() reads back the rows that show something. Two of the tables go through expectPage(),
 * which names the failing case, while the repaint test compares two models instead.
 */
#include "console/page_model.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "console/written_text.h"
#include "testing/utf8_locale_test.h"

namespace tambro {
namespace {

// Double-width characters need a UTF-8 LC_CTYPE for wcwidth.
using PageModelTest = Utf8LocaleTest;

// The console passes true to CellWidths when its character set is UTF-8, so the cases here are
// measured by character, not by byte.
PageModel modelOf(const ScreenOperations& operations, int columns = 80) {
  PageModel page(columns, CellWidths(true));
  page.follow(operations);
  return page;
}

// Text with "\n" line ends as the operations that write it.
ScreenOperations written(std::string_view text) {
  ScreenOperations operations;
  for (;;) {
    // With no line end left, `end` is npos and substr() takes the whole rest, so the last piece is
    // written before the return. In "a\n\nb" the empty piece between the line ends adds no step,
    // as text() drops it.
    const std::size_t end = text.find('\n');
    operations.text(text.substr(0, end));
    if (end == std::string_view::npos) return operations;
    operations.lineEnd();
    text.remove_prefix(end + 1);
  }
}

std::map<int, std::string> usedRows(const PageModel& page) {
  std::map<int, std::string> rows;
  // Blank rows stay out of the map, so a case names just the rows it expects text on, and a stray
  // character on another row still fails the comparison.
  for (int row = 0; row < PageModel::kRows; ++row)
    if (!page.rowText(row).empty()) rows[row] = page.rowText(row);
  return rows;
}

// Both ends are included and the last line gets no line end: lines(0, 25) is 26 lines and leaves
// the cursor at column 3, behind "L25".
std::string lines(int first, int last) {
  std::string text;
  for (int n = first; n <= last; ++n)
    text += "L" + std::to_string(n) + (n < last ? "\n" : "");
  return text;
}

// The repaint test leaves `rows` and `cursor` empty, since it takes its expected values from the
// page it repaints.
struct FollowCase {
  const char* name;
  ScreenOperations operations;
  std::map<int, std::string> rows;
  PageModel::Cursor cursor;
  int columns = 80;
};

void expectPage(const PageModel& page, const FollowCase& c) {
  EXPECT_EQ(usedRows(page), c.rows) << c.name;
  // Cursor has no equality operator, so its fields are compared one by one.
  EXPECT_EQ(page.cursor().row, c.cursor.row) << c.name;
  EXPECT_EQ(page.cursor().column, c.cursor.column) << c.name;
  EXPECT_EQ(page.cursor().wrapPending, c.cursor.wrapPending) << c.name;
}

TEST_F(PageModelTest, FollowsWhatTheConsoleDoes) {
  const std::string x80(80, 'x');
  // What the 26 lines L0 to L25 leave on 25 rows: the last line end scrolls L0 off, so row 0 shows
  // L1 and row 24 shows L25.
  std::map<int, std::string> scrolled;
  for (int row = 0; row < 25; ++row)
    scrolled[row] = "L" + std::to_string(row + 1);
  // Moves past the page are held at its last cell: (30, 100) becomes (24, 79). Writing in column
  // 79 leaves the cursor there with a wrap pending, which the next character carries out; back(1)
  // cancels it without leaving the column, so "y" replaces the last "x". A double-width character
  // with one cell left goes whole to the next row.
  for (const FollowCase& c : std::vector<FollowCase>{
           {"line ends", written("ab\ncd"), {{0, "ab"}, {1, "cd"}}, {1, 2}},
           {"start of the row",
            ScreenOperations().text("abc").startOfRow().text("X"),
            {{0, "Xbc"}},
            {0, 1}},
           {"cursor position",
            ScreenOperations().text("top").moveTo(10, 5).text("R10C5"),
            {{0, "top"}, {10, "     R10C5"}},
            {10, 10}},
           {"cursor position within the page",
            ScreenOperations().moveTo(30, 100).text("z"),
            {{24, std::string(79, ' ') + "z"}},
            {24, 79, true}},
           {"erase keeps the cursor",
            written("junk\n").clearScreen().text("X"),
            {{1, "X"}},
            {1, 1}},
           {"erase to the end of the row",
            ScreenOperations()
                .text("abcdef")
                .startOfRow()
                .forward(3)
                .eraseToEndOfRow(),
            {{0, "abc"}},
            {0, 3}},
           {"cursor up",
            written("a\nb").up(1).text("c"),
            {{0, "ac"}, {1, "b"}},
            {0, 2}},
           {"back over a pending wrap",
            ScreenOperations().text(x80).back(1).text("y"),
            {{0, std::string(79, 'x') + "y"}},
            {0, 79, true}},
           {"back at the start of the row",
            ScreenOperations().back(2).text("y"),
            {{0, "y"}},
            {0, 1}},
           {"deferred wrap", written(x80), {{0, x80}}, {0, 79, true}},
           {"wrap on the next character",
            ScreenOperations().text(x80).text("y"),
            {{0, x80}, {1, "y"}},
            {1, 1}},
           {"no wrap at 80 in a wider window",
            written(std::string(90, 'w')),
            {{0, std::string(90, 'w')}},
            {0, 90},
            100},
           {"scrolls at the bottom row",
            written(lines(0, 25)),
            scrolled,
            {24, 3}},
           {"double width",
            written("\xe6\x9d\xb1\xe4\xba\xac"),
            {{0, "\xe6\x9d\xb1\xe4\xba\xac"}},
            {0, 4}},
           {"double width does not fit the last column",
            ScreenOperations().text(std::string(79, 'a')).text("\xe6\x9d\xb1"),
            {{0, std::string(79, 'a')}, {1, "\xe6\x9d\xb1"}},
            {1, 2}},
           {"writing over half of a double-width character",
            ScreenOperations().text("\xe6\x9d\xb1").startOfRow().text("x"),
            {{0, "x"}},
            {0, 1}},
           {"combining mark joins its letter",
            written("e\xcc\x81z"),
            {{0, "e\xcc\x81z"}},
            {0, 2}},
       }) {
    expectPage(modelOf(c.operations, c.columns), c);
  }
}

// What the dialogue writes as text: its line ends and the few controls
// that move the cursor; other controls, Escape among them, show nothing.
TEST_F(PageModelTest, FollowsWrittenText) {
  struct WrittenCase {
    std::string text;
    std::map<int, std::string> rows;
    PageModel::Cursor cursor;
  };
  // A tab goes to the next multiple of 8: from column 1 after "a" to column 8, so "b" ends at 9.
  // Of "\x1b[2J" just the Escape shows nothing; "[2J" is ordinary text and makes five cells with
  // "ab".
  for (const WrittenCase& c : std::vector<WrittenCase>{
           {"ab\ncd", {{0, "ab"}, {1, "cd"}}, {1, 2}},
           {"abc\rX", {{0, "Xbc"}}, {0, 1}},
           {"a\tb", {{0, "a       b"}}, {0, 9}},
           {"ab\bX", {{0, "aX"}}, {0, 2}},
           {"a\x07"
            "b\x1b[2J",
            {{0, "ab[2J"}},
            {0, 5}},
       }) {
    PageModel page(80, CellWidths(true));
    followWrittenText(page, c.text);
    // `name` merely points into c.text, which outlives this temporary case.
    expectPage(page, FollowCase{c.text.c_str(), {}, c.rows, c.cursor});
  }
}

// A listing's block goes in at once, skipping what scrolls off; the page
// must be the one that taking it piece by piece gives.
TEST_F(PageModelTest, BulkWriteGivesThePageOfSmallWrites) {
  // Line lengths run from 0 to 169, so at 80 columns a line fills up to three rows. After every
  // seventh, CR and a double-width character go over the start of the row the cursor has reached,
  // which may be a wrapped one.
  std::string listing = "header\n";
  for (int n = 0; n < 3000; ++n)
    listing += std::string(static_cast<std::size_t>(n % 170),
                           static_cast<char>('a' + n % 26)) +
               (n % 7 == 0 ? "\r\xe6\x9d\xb1" : "") + "\n";
  listing += "last";
  for (int columns : {80, 100}) {
    PageModel bulk =
        modelOf(ScreenOperations().clearScreen().moveTo(0, 0), columns);
    followWrittenText(bulk, listing);
    PageModel pieces =
        modelOf(ScreenOperations().clearScreen().moveTo(0, 0), columns);
    for (std::size_t at = 0; at < listing.size(); at += 100)
      followWrittenText(pieces, std::string_view(listing).substr(at, 100));
    EXPECT_EQ(usedRows(bulk), usedRows(pieces)) << columns;
    EXPECT_EQ(bulk.cursor().row, pieces.cursor().row);
    EXPECT_EQ(bulk.cursor().column, pieces.cursor().column);
  }
}

// The repaint, done on a terminal with something else on its screen, gives
// the same page and the same cursor, a pending wrap included.
TEST_F(PageModelTest, RepaintGivesThePageBack) {
  for (const FollowCase& c : std::vector<FollowCase>{
           {"a page with a prompt",
            written(
                "\n\n     Enter operator name\n     or ^C to exit:       Jo"),
            {},
            {}},
           {"cursor above the last row",
            written("a\n\n\nb").moveTo(1, 2),
            {},
            {}},
           {"pending wrap", written(std::string(80, 'x')), {}, {}},
           {"pending wrap after a double-width character",
            written(std::string(78, 'x') + "\xe6\x9d\xb1"),
            {},
            {}},
           {"a scrolled page", written(lines(0, 40)), {}, {}},
           {"a wide window",
            written(std::string(99, 'w') + "\nz"),
            {},
            {},
            100},
       }) {
    const PageModel page = modelOf(c.operations, c.columns);
    // Leftover text and a cursor away from the top left corner make a repaint fail if it counts on
    // a blank screen or a cursor at home.
    PageModel terminal =
        modelOf(written("garbage\n").moveTo(4, 4).text("more"), c.columns);
    terminal.follow(page.repaint());
    EXPECT_EQ(usedRows(terminal), usedRows(page)) << c.name;
    EXPECT_EQ(terminal.cursor().row, page.cursor().row) << c.name;
    EXPECT_EQ(terminal.cursor().column, page.cursor().column) << c.name;
    // Moving the cursor to the last column leaves no wrap pending, only writing there does, so
    // equal rows and columns alone would not prove the cursor the same.
    EXPECT_EQ(terminal.cursor().wrapPending, page.cursor().wrapPending)
        << c.name;
  }
}

// The cursor is placed from the last row written, by CR and relative moves. In the first page it
// belongs at row 2, column 1, so one step right is enough; in the second, two rows up, and column
// 0 needs no step right.
TEST_F(PageModelTest, RepaintWritesOnlyTheRowsInUse) {
  EXPECT_EQ(terminalBytes(modelOf(written("top\n\nx")).repaint()),
            "\x1b[0m\x1b[2J\x1b[1;1Htop\n\nx\r\x1b[1C");
  EXPECT_EQ(terminalBytes(modelOf(written("a\n\nb").moveTo(0, 0)).repaint()),
            "\x1b[0m\x1b[2J\x1b[1;1Ha\n\nb\r\x1b[2A");
}

TEST_F(PageModelTest, NarrowerWindowCutsTheRows) {
  PageModel page = modelOf(written(std::string(85, 'w') + "\xe6\x9d\xb1"), 100);
  page.resize(86);  // cuts the double-width character in half
  // The text took 85 + 2 cells, so the cursor stood at 87. Half a character cannot be shown:
  // column 85 turns blank, and the cursor is held there as the new last column.
  EXPECT_EQ(page.rowText(0), std::string(85, 'w'));
  EXPECT_EQ(page.cursor().column, 85);
  page.resize(80);
  EXPECT_EQ(page.rowText(0), std::string(80, 'w'));
  EXPECT_EQ(page.cursor().column, 79);
  // The cut put the cursor in column 79, no character was written there, so the next one belongs
  // in that column and not on a new row.
  EXPECT_FALSE(page.cursor().wrapPending);
}

}  // namespace
}  // namespace tambro
