// The month's statement of a set of gas data files, laid out as bytes: as
// text, a table of one line a well under a title and over a total, for a
// terminal or a printer; and as CSV, one row a well, for a spreadsheet.
#ifndef TAMBRO_REPORT_STATEMENT_LAYOUT_H_
#define TAMBRO_REPORT_STATEMENT_LAYOUT_H_

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "report/statement_figures.h"
#include "text/character_set.h"

namespace tambro {

// A well of the statement: the file as it was named and the two names of
// its header, without their line ends.
struct StatementWell {
  std::string_view file;
  std::string_view operatorName;
  std::string_view wellName;
};

// The sums of the text statement's last line, added in file order.
struct StatementTotal {
  std::size_t files = 0;
  std::size_t days = 0;
  std::size_t missing = 0;
  double volumeMcf = 0;

  void add(const StatementFigures& figures);
};

// The title, an empty line and the column headings.
std::string statementTextHeading(StatementMonth month);
// A well's line. The names are shown by the rule for text from a file, in
// `set`, and cut to their columns.
std::string statementTextLine(const StatementWell& well,
                              const StatementFigures& figures,
                              CharacterSet set);
// An empty line and the total.
std::string statementTextTotal(const StatementTotal& total);

// The header row.
std::string statementCsvHeader();
// A well's row. Its names and its file stand byte for byte, unless the
// row goes to a terminal of `terminal`'s character set.
std::string statementCsvRow(const StatementWell& well, StatementMonth month,
                            const StatementFigures& figures,
                            std::optional<CharacterSet> terminal);

}  // namespace tambro

#endif  // TAMBRO_REPORT_STATEMENT_LAYOUT_H_
