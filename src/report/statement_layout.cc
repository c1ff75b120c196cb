/*
 * Lays out the monthly statement in two forms, a text table with fixed columns and CSV rows. Each
 * public function that builds text returns a finished piece with its line end, so heading, well
 * lines and total stack into one table, and header and rows into one CSV text. The table rounds to
 * whole mcf and pads its numbers to their columns; the CSV side writes unrounded numbers and
 * leaves an absent one empty. StatementTotal sums the figures of several files for the table's
 * last line.
 */
#include "report/statement_layout.h"

#include "calendar/calendar.h"
#include "csv/csv_writer.h"
#include "numbers/double_text.h"
#include "numbers/fixed_point_text.h"
#include "text/cell_width.h"
#include "text/cut_to_field.h"
#include "text/printable_text.h"

namespace tambro {
namespace {

// The text statement's columns: "%-22s %-16s %4s %7s %10s %12s".
constexpr int kWellCells = 22;
constexpr int kOperatorCells = 16;
constexpr std::size_t kDaysWidth = 4;
constexpr std::size_t kMissingWidth = 7;
constexpr std::size_t kMeanWidth = 10;
constexpr std::size_t kVolumeWidth = 12;
// 22 + 1 + 16 = 39 columns: the total's label spans both name columns and the space between them,
// which puts its numbers under those of the wells.
constexpr std::size_t kTotalLabelWidth = kWellCells + 1 + kOperatorCells;

// These names must stay in the order in which statementCsvRow appends its fields; operator comes
// before well here, the reverse of the text table.
constexpr std::string_view kCsvHeader =
    "file,operator,well,month,records,days,missing,mean_mcfd,min_mcfd,"
    "max_mcfd,volume_mcf";

// Text wider than its column is written whole and pushes the rest of the line to the right. The
// test also keeps the unsigned subtraction from wrapping.
void appendRight(std::string* line, std::string_view text, std::size_t width) {
  if (text.size() < width) line->append(width - text.size(), ' ');
  *line += text;
}

// Counts bytes, which is enough for the ASCII labels it is given; names go through nameCell, which
// counts cells.
void appendLeft(std::string* line, std::string_view text, std::size_t width) {
  *line += text;
  if (text.size() < width) line->append(width - text.size(), ' ');
}

// "%0Nu".
void appendZeroPadded(std::string* text, unsigned value, int width) {
  char digits[kMaxUnsignedLength + 4];
  *text += std::string_view(digits, writeZeroPadded(digits, value, width));
}

// Whole mcf, as the results page rounds the flow rate.
std::string wholeMcf(double value) {
  std::string text;
  // Width 0 asks for no padding, as appendRight aligns the result: a mean of 216.67 becomes 217.
  appendFixed(&text, value, 0, 0);
  return text;
}

void appendDaysAndMissing(std::string* line, std::size_t days,
                          std::size_t missing) {
  *line += ' ';
  appendRight(line, std::to_string(days), kDaysWidth);
  *line += ' ';
  appendRight(line, std::to_string(missing), kMissingWidth);
}

// An empty mean still fills its ten columns with spaces, so the volume keeps its place.
void appendMeanAndVolume(std::string* line, std::string_view mean,
                         double volume) {
  *line += ' ';
  appendRight(line, mean, kMeanWidth);
  *line += ' ';
  appendRight(line, wholeMcf(volume), kVolumeWidth);
  *line += '\n';
}

// A name in its column, shown so that no byte of it acts on the terminal.
std::string nameCell(std::string_view name, int cells, CharacterSet set) {
  // The cut comes last, so that it measures the name as it will be shown.
  return cutToCells(printableText(name, set, LineEnds::Mark), cells,
                    CellWidths(set == CharacterSet::Utf8));
}

// The comma follows the field here, while the counts and rates later in the row put theirs in
// front; the month between them therefore adds none.
void appendCsvText(std::string* row, std::string_view text,
                   std::optional<CharacterSet> terminal) {
  appendShownCsvField(text, terminal, row);
  *row += ',';
}

// The shortest text that reads back as the same double; nothing for none.
void appendCsvNumber(std::string* row, std::optional<double> value) {
  // An absent rate leaves an empty field, so it cannot be taken for a rate of 0.
  if (value) *row += doubleText(*value);
}

}  // namespace

// Counts a file even when it has no record in the month. Days add up across files: 26 missing in
// one and 30 in another make 56.
void StatementTotal::add(const StatementFigures& figures) {
  ++files;
  days += figures.days;
  missing += figures.missing;
  volumeMcf += figures.volumeMcf;
}

std::string statementTextHeading(StatementMonth month) {
  std::string text = "Monthly statement for ";
  text += englishMonthName(month.month);
  text += ' ';
  appendZeroPadded(&text, month.year, 4);
  text += " (";
  text += std::to_string(daysInMonth(month.month, month.year));
  text += " days)\n\n";
  appendLeft(&text, "Well", kWellCells);
  text += ' ';
  appendLeft(&text, "Operator", kOperatorCells);
  text += ' ';
  appendRight(&text, "Days", kDaysWidth);
  text += ' ';
  appendRight(&text, "Missing", kMissingWidth);
  text += ' ';
  appendRight(&text, "Mean mcfd", kMeanWidth);
  text += ' ';
  appendRight(&text, "Volume mcf", kVolumeWidth);
  text += '\n';
  return text;
}

std::string statementTextLine(const StatementWell& well,
                              const StatementFigures& figures,
                              CharacterSet set) {
  std::string line = nameCell(well.wellName, kWellCells, set);
  line += ' ';
  line += nameCell(well.operatorName, kOperatorCells, set);
  appendDaysAndMissing(&line, figures.days, figures.missing);
  appendMeanAndVolume(&line,
                      figures.meanMcfd ? wholeMcf(*figures.meanMcfd) : "",
                      figures.volumeMcf);
  return line;
}

// The mean column stays blank, since the total holds sums and no rate. A single file reads "Total
// (1 file)".
std::string statementTextTotal(const StatementTotal& total) {
  std::string text = "\n";
  appendLeft(&text,
             "Total (" + std::to_string(total.files) +
                 (total.files == 1 ? " file)" : " files)"),
             kTotalLabelWidth);
  appendDaysAndMissing(&text, total.days, total.missing);
  appendMeanAndVolume(&text, "", total.volumeMcf);
  return text;
}

std::string statementCsvHeader() {
  std::string text(kCsvHeader);
  text += kCsvRowEnd;
  return text;
}

std::string statementCsvRow(const StatementWell& well, StatementMonth month,
                            const StatementFigures& figures,
                            std::optional<CharacterSet> terminal) {
  std::string row;
  appendCsvText(&row, well.file, terminal);
  appendCsvText(&row, well.operatorName, terminal);
  appendCsvText(&row, well.wellName, terminal);
  appendZeroPadded(&row, month.year, 4);
  row += '-';
  // With year and month padded, as in 2024-02, the column sorts by date even as plain text.
  appendZeroPadded(&row, month.month, 2);
  // The braces turn the unsigned day counts into std::size_t, as a braced list in a range for
  // needs one element type.
  for (const std::size_t count : {figures.records, std::size_t{figures.days},
                                  std::size_t{figures.missing}}) {
    row += ',';
    row += std::to_string(count);
  }
  // The volume is wrapped to join the optional rates. It has a value even for a month without
  // records, whose row shows three empty rates and then a volume of zero.
  for (const std::optional<double> number :
       {figures.meanMcfd, figures.minMcfd, figures.maxMcfd,
        std::optional<double>(figures.volumeMcf)}) {
    row += ',';
    appendCsvNumber(&row, number);
  }
  row += kCsvRowEnd;
  return row;
}

}  // namespace tambro
