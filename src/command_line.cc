#include "command_line.h"

#include "calendar/calendar.h"
#include "text/printable_text.h"

namespace tambro {
namespace {

constexpr std::string_view kCsvOption = "--csv";
constexpr std::string_view kDateOption = "--date";
constexpr std::string_view kEndOfOptions = "--";

Command mistake(std::string text) {
  Command command;
  command.kind = Command::Kind::Mistake;
  command.mistake = std::move(text);
  return command;
}

Command unrecognized(std::string_view argument) {
  return mistake("unrecognized argument '" + std::string(argument) + "'");
}

// The value of an option given as "--name=VALUE" or as "--name VALUE": the
// next argument is the value even when it begins with '-'. None when the
// argument is not the option; an empty value when it has none.
std::optional<std::string_view> optionValue(
    const std::vector<std::string_view>& arguments, std::size_t* index,
    std::string_view name) {
  const std::string_view argument = arguments[*index];
  if (argument == name) {
    if (*index + 1 == arguments.size()) return std::string_view();
    return arguments[++*index];
  }
  if (argument.size() > name.size() && argument.starts_with(name) &&
      argument[name.size()] == '=')
    return argument.substr(name.size() + 1);
  return std::nullopt;
}

constexpr char kDateWithCsv[] = "--date cannot be used with --csv";

}  // namespace

Command parseCommandLine(const std::vector<std::string_view>& arguments) {
  // Options are read in order: the first --help, --version or mistake
  // decides, and a later --csv or --date replaces an earlier one.
  Command command;
  bool csvGiven = false;
  for (std::size_t index = 0; index < arguments.size(); ++index) {
    const std::string_view argument = arguments[index];
    if (argument == "--help" || argument == "-h") {
      command = Command{};
      command.kind = Command::Kind::Help;
      return command;
    }
    if (argument == "--version") {
      command = Command{};
      command.kind = Command::Kind::Version;
      return command;
    }
    if (argument == kEndOfOptions) {
      // Nothing but options is taken, so whatever follows is left over.
      if (index + 1 < arguments.size())
        return unrecognized(arguments[index + 1]);
      break;
    }
    if (const auto file = optionValue(arguments, &index, kCsvOption)) {
      if (file->empty()) return mistake("option '--csv' needs a file name");
      if (command.date) return mistake(kDateWithCsv);
      csvGiven = true;
      command.csvFile = std::string(*file);
      continue;
    }
    if (const auto text = optionValue(arguments, &index, kDateOption)) {
      if (text->empty()) return mistake("option '--date' needs a date");
      const std::optional<CalendarDate> date = parseIsoDate(*text);
      if (!date)
        return mistake("invalid date '" + std::string(*text) +
                       "' (use YYYY-MM-DD)");
      if (csvGiven) return mistake(kDateWithCsv);
      command.date = date;
      continue;
    }
    return unrecognized(argument);
  }
  if (csvGiven) command.kind = Command::Kind::CsvExport;
  return command;
}

std::string helpText() {
  return "Usage: tambro [--date YYYY-MM-DD]\n"
         "  or:  tambro --csv FILE\n"
         "Daily flow of natural gas through an orifice meter by the factor\n"
         "method of AGA Report No. 3. Without --csv, the dialogue runs in\n"
         "this terminal.\n"
         "\n"
         "  --date YYYY-MM-DD  date the measurements of this run with that\n"
         "                     day instead of today's: on the results, the\n"
         "                     print-out and the stored records\n"
         "  --csv FILE         write the records of gas data file FILE to\n"
         "                     standard output as CSV, one row per record;\n"
         "                     FILE may be a pipe, and - is standard input\n"
         "  -h, --help         show this help and exit\n"
         "  --version          show the version and exit\n"
         "\n"
         "The dialogue, the gas data file and the exit status are described\n"
         "in the manual page tambro(1)\n";
}

std::string versionText() {
  return "tambro " TAMBRO_VERSION
         "\n"
         "Copyright (C) 2026 The TAMBRO authors.\n"
         "License MIT: <https://opensource.org/licenses/MIT>.\n"
         "There is NO WARRANTY, to the extent permitted by law.\n";
}

std::string mistakeText(const Command& command,
                        std::optional<CharacterSet> messagesTerminal) {
  // The mistake's own words are printable ASCII; only what it quotes of
  // the arguments can be anything.
  return "tambro: " + shownInMessage(command.mistake, messagesTerminal) +
         "\nTry 'tambro --help'.\n";
}

}  // namespace tambro
