/*
 * Pins the exact bytes of the monthly statement as text and as CSV. Figures come mostly from
 * figuresOf, so each expected number follows from the days, missing days and volume passed in.
 * Whole strings are compared, so a changed column width, rounding or line end fails here: the text
 * ends its lines with \n, the CSV with \r\n. Control bytes in names become question marks in text
 * lines, but in the CSV only when a terminal's character set is given.
 */
#include "report/statement_layout.h"

#include <gtest/gtest.h>

#include <string>

#include "testing/utf8_locale_test.h"

namespace tambro {
namespace {

// With zero days the mean, minimum and maximum stay unset, which avoids dividing by zero and lets
// the tests see how absent figures are laid out.
StatementFigures figuresOf(unsigned days, unsigned missing, double volume) {
  StatementFigures f;
  f.records = days + 1;
  f.days = days;
  f.missing = missing;
  f.volumeMcf = volume;
  if (days > 0) {
    f.meanMcfd = volume / days;
    f.minMcfd = 1;
    f.maxMcfd = volume;
  }
  return f;
}

TEST(StatementLayoutTest, HeadsTheTextWithTheMonthAndItsColumns) {
  EXPECT_EQ(statementTextHeading({.year = 2024, .month = 2}),
            "Monthly statement for February 2024 (29 days)\n"
            "\n"
            "Well                   Operator         Days Missing  Mean mcfd "
            "  Volume mcf\n");
  // The year is padded to four digits, and the 44 characters stop just before the closing bracket.
  EXPECT_EQ(statementTextHeading({.year = 1, .month = 12}).substr(0, 44),
            "Monthly statement for December 0001 (31 days");
}

// wcwidth answers under the current LC_CTYPE; the wide cases need UTF-8.
using StatementTextLineTest = Utf8LocaleTest;

TEST_F(StatementTextLineTest, CutsAndPadsTheNamesToTheirCells) {
  struct Case {
    std::string well;
    std::string operatorName;
    CharacterSet set;
    std::string names;  // the first 40 columns
  };
  // Literals such as "\x9b" "6n" are split because a hex escape takes in every hex digit after it,
  // and 6 is one. In UTF-8 the two bytes C2 9B are one control character and give one question
  // mark.
  for (const Case& c : {
           Case{"Well 7", "Ann", CharacterSet::Utf8,
                "Well 7                 Ann             "},
           Case{"A well of a very long name", "An operator named at length",
                CharacterSet::Utf8, "A well of a very long  An operator name"},
           // Two cells a character: the eleventh would cross the edge.
           Case{"\xe6\xb0\xb4\xe6\xb0\xb4\xe6\xb0\xb4\xe6\xb0\xb4\xe6\xb0\xb4"
                "\xe6\xb0\xb4\xe6\xb0\xb4\xe6\xb0\xb4\xe6\xb0\xb4\xe6\xb0\xb4"
                "\xe6\xb0\xb4x",
                "Andr\xc3\xa9", CharacterSet::Utf8,
                "\xe6\xb0\xb4\xe6\xb0\xb4\xe6\xb0\xb4\xe6\xb0\xb4\xe6\xb0\xb4"
                "\xe6\xb0\xb4\xe6\xb0\xb4\xe6\xb0\xb4\xe6\xb0\xb4\xe6\xb0\xb4"
                "\xe6\xb0\xb4 Andr\xc3\xa9           "},
           // No byte of a name acts on the terminal.
           Case{"W\x1b]0;x\x07", "Op\r\n", CharacterSet::Utf8,
                "W?]0;x?                Op??            "},
           Case{"\xc2\x9b"
                "6n",
                "Op", CharacterSet::Utf8,
                "?6n                    Op              "},
           Case{"\x9b"
                "6n",
                "\xe9t\xe9", CharacterSet::EightBit,
                "?6n                    \xe9t\xe9             "},
       }) {
    const std::string line = statementTextLine(
        {"f", c.operatorName, c.well}, figuresOf(30, 1, 31000.5), c.set);
    // The split is by bytes, not cells: eleven three-byte characters fill the 22 cells of the
    // well's name with 33 bytes, and the x after them is cut.
    EXPECT_EQ(line.substr(0, c.names.size()), c.names) << c.well;
    // The mean is 31000.5 / 30 = 1033.35, shown as 1033, and the volume 31000.5 is shown as 31000.
    EXPECT_EQ(line.substr(c.names.size()),
              "   30       1       1033        31000\n")
        << c.well;
  }
}

TEST(StatementLayoutTest, WritesTheFiguresAsWholeMcfAndTheTotal) {
  const StatementWell well{"f", "Ann", "Well 7"};
  // Without days the mean is left blank, while the volume still shows 0.
  EXPECT_EQ(statementTextLine(well, figuresOf(0, 28, 0), CharacterSet::Utf8),
            "Well 7                 Ann                 0      28           "
            "            0\n");
  // Numbers too wide for their columns widen them.
  EXPECT_EQ(
      statementTextLine(well, figuresOf(2, 29, 2.5e12), CharacterSet::Utf8),
      "Well 7                 Ann                 2      29 "
      "1250000000000 2500000000000\n");

  StatementTotal total;
  total.add(figuresOf(29, 2, 1000.5));
  EXPECT_EQ(statementTextTotal(total),
            "\n"
            "Total (1 file)                            29       2            "
            "        1000\n");
  total.add(figuresOf(0, 31, 0));
  // The sums are now 29 + 0 + 31 = 60 days, 2 + 31 + 0 = 33 missing and 1000.5 + 0.75 = 1001.25
  // Mcf, shown as 1001.
  total.add(figuresOf(31, 0, 0.75));
  EXPECT_EQ(statementTextTotal(total),
            "\n"
            "Total (3 files)                           60      33            "
            "        1001\n");
  EXPECT_EQ(statementTextTotal(StatementTotal{}),
            "\n"
            "Total (0 files)                            0       0            "
            "           0\n");
}

TEST(StatementLayoutTest, WritesACsvRowAWellAsTheExportWritesItsFields) {
  EXPECT_EQ(statementCsvHeader(),
            "file,operator,well,month,records,days,missing,mean_mcfd,min_mcfd,"
            "max_mcfd,volume_mcf\r\n");
  StatementFigures f = figuresOf(3, 26, 650);
  f.records = 4;
  // A comma or a quote puts the field in quotes, with inner quotes doubled. The mean, 650 / 3,
  // keeps its full precision here, unlike in the text.
  EXPECT_EQ(statementCsvRow({"wells/a.dat", "Smith, \"Red\" Ann", "Well 7"},
                            {.year = 2024, .month = 2}, f, std::nullopt),
            "wells/a.dat,\"Smith, \"\"Red\"\" Ann\",Well 7,2024-02,4,3,26,"
            "216.66666666666666,1,650,650\r\n");
  // Absent figures leave three empty fields, so the volume stays in its column.
  EXPECT_EQ(statementCsvRow({"-", "", "W\x1b"}, {.year = 1991, .month = 3},
                            figuresOf(0, 31, 0), std::nullopt),
            "-,,W\x1b,1991-03,1,0,31,,,,0\r\n");
  // Towards a terminal, the names and the file are shown safely.
  EXPECT_EQ(statementCsvRow({"a\x1b.dat", "O\x9bp", "W\r\n"},
                            {.year = 1991, .month = 3}, figuresOf(0, 31, 0),
                            CharacterSet::EightBit),
            "a?.dat,O?p,W??,1991-03,1,0,31,,,,0\r\n");
}

}  // namespace
}  // namespace tambro
