// The program's command line, by GNU conventions: --help (or -h),
// --version, --csv FILE, --compute FILE with --store, --base-psia P and
// --fpv METHOD,
// --date YYYY-MM-DD and --statement YYYY-MM [--format FORMAT] FILE...
// (each value also as --name=VALUE), read in order; without --csv,
// --compute or --statement the dialogue runs. Whatever else is given is a
// mistake that the user is told of.
#ifndef TAMBRO_COMMAND_LINE_H_
#define TAMBRO_COMMAND_LINE_H_

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "batch/aga8_fpv_method.h"
#include "batch/statement_run.h"
#include "calendar/calendar_date.h"
#include "text/character_set.h"

namespace tambro {

struct Command {
  enum class Kind {
    Dialogue,
    Help,
    Version,
    CsvExport,
    Compute,
    Statement,
    Mistake
  };
  Kind kind = Kind::Dialogue;
  std::string csvFile;         // for CsvExport
  StatementRequest statement;  // for Statement
  // For Dialogue and Compute: the day the measurements were taken, in place
  // of the clock's; charts are often typed in days later.
  std::optional<CalendarDate> date;
  // For Compute: the CSV of readings, whether each row is also stored into
  // the gas data file it names, and the base pressure of rows without one.
  std::string computeFile;
  bool store = false;
  std::optional<double> basePressure;
  // For Compute: Fpv by AGA-8; none: the gravity correlation's.
  std::optional<Aga8Method> aga8Method;
  std::string mistake;  // for Mistake: what was wrong, without the name
};

// The arguments after the program name.
Command parseCommandLine(const std::vector<std::string_view>& arguments);

// The texts the command line writes, each ending in a line end.
std::string helpText();
std::string versionText();
// The mistake quotes what was typed: shown safely when standard error is a
// terminal of `messagesTerminal`, byte for byte otherwise.
std::string mistakeText(const Command& command,
                        std::optional<CharacterSet> messagesTerminal);

// The exit status after a mistake on the command line.
inline constexpr int kMistakeStatus = 2;

}  // namespace tambro

#endif  // TAMBRO_COMMAND_LINE_H_
