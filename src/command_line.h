// The program's command line, by GNU conventions: --help (or -h),
// --version, --csv FILE, --compute FILE with --store and --base-psia P,
// and --date YYYY-MM-DD (each value also as --name=VALUE), read in order;
// without --csv or --compute the dialogue runs. Whatever else is given is
// a mistake that the user is told of.
#ifndef TAMBRO_COMMAND_LINE_H_
#define TAMBRO_COMMAND_LINE_H_

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calendar/calendar_date.h"

namespace tambro {

struct Command {
  enum class Kind { Dialogue, Help, Version, CsvExport, Compute, Mistake };
  Kind kind = Kind::Dialogue;
  std::string csvFile;  // for CsvExport
  // For Dialogue and Compute: the day the measurements were taken, in place
  // of the clock's; charts are often typed in days later.
  std::optional<CalendarDate> date;
  // For Compute: the CSV of readings, whether each row is also stored into
  // the gas data file it names, and the base pressure of rows without one.
  std::string computeFile;
  bool store = false;
  std::optional<double> basePressure;
  std::string mistake;  // for Mistake: what was wrong, without the name
};

// The arguments after the program name.
Command parseCommandLine(const std::vector<std::string_view>& arguments);

// The texts the command line writes, each ending in a line end.
std::string helpText();
std::string versionText();
std::string mistakeText(const Command& command);

// The exit status after a mistake on the command line.
inline constexpr int kMistakeStatus = 2;

}  // namespace tambro

#endif  // TAMBRO_COMMAND_LINE_H_
