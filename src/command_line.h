// The program's command line, by GNU conventions: --help (or -h),
// --version, --csv FILE (or --csv=FILE), --date YYYY-MM-DD (or
// --date=YYYY-MM-DD) and --statement YYYY-MM [--format FORMAT] FILE...,
// read in order; without --csv or --statement the dialogue runs. Whatever
// else is given is a mistake that the user is told of.
#ifndef TAMBRO_COMMAND_LINE_H_
#define TAMBRO_COMMAND_LINE_H_

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "batch/statement_run.h"
#include "calendar/calendar_date.h"
#include "text/character_set.h"

namespace tambro {

struct Command {
  enum class Kind { Dialogue, Help, Version, CsvExport, Statement, Mistake };
  Kind kind = Kind::Dialogue;
  std::string csvFile;         // for CsvExport
  StatementRequest statement;  // for Statement
  // For Dialogue: the day the measurements were taken, in place of the
  // clock's; charts are often typed in days later.
  std::optional<CalendarDate> date;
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
