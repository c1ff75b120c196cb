#include "command_line.h"

#include <algorithm>

#include "calendar/calendar.h"
#include "numbers/field_number.h"
#include "system/text_file_reader.h"
#include "text/printable_text.h"

namespace tambro {
namespace {

constexpr std::string_view kCsvOption = "--csv";
constexpr std::string_view kComputeOption = "--compute";
constexpr std::string_view kStoreOption = "--store";
constexpr std::string_view kBasePressureOption = "--base-psia";
constexpr std::string_view kFpvOption = "--fpv";
constexpr std::string_view kDateOption = "--date";
constexpr std::string_view kEndOfOptions = "--";
constexpr std::string_view kStatementOption = "--statement";
constexpr std::string_view kFormatOption = "--format";

// The other fields keep their defaults, so options read before the mistake are dropped.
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
    // An empty view still counts as a found option, unlike nullopt, so the caller can report the
    // missing value.
    if (*index + 1 == arguments.size()) return std::string_view();
    // Moves the caller's index onto the value, so its loop does not read the value again as an
    // argument.
    return arguments[++*index];
  }
  // The '=' must follow the name directly: "--csv=a" gives "a", while "--csvx" is not this option.
  if (argument.size() > name.size() && argument.starts_with(name) &&
      argument[name.size()] == '=')
    return argument.substr(name.size() + 1);
  return std::nullopt;
}

constexpr char kDateWithCsv[] = "--date cannot be used with --csv";

// Of two options that cannot go together, the later read names itself first.
Command conflict(std::string_view later, std::string_view earlier) {
  return mistake(std::string(later) + " cannot be used with " +
                 std::string(earlier));
}

// The mode other than the dialogue that the command line asks for, with the
// option that chose it: of two modes, the later one read is refused by
// name, and the same mode again takes the later value.
class ModeChoice {
 public:
  std::optional<Command> choose(Command::Kind kind, std::string_view option) {
    if (!option_.empty() && kind_ != kind) return conflict(option, option_);
    kind_ = kind;
    option_ = option;
    return std::nullopt;
  }
  bool chosen(Command::Kind kind) const {
    return !option_.empty() && kind_ == kind;
  }
  Command::Kind kind() const {
    return option_.empty() ? Command::Kind::Dialogue : kind_;
  }

 private:
  Command::Kind kind_ = Command::Kind::Dialogue;
  std::string_view option_;
};

// "YYYY-MM": a month of a year that has its first day, 0001 to 9999.
std::optional<StatementMonth> parseIsoMonth(std::string_view text) {
  if (text.size() != 7) return std::nullopt;
  const std::optional<CalendarDate> first =
      parseIsoDate(std::string(text) + "-01");
  if (!first) return std::nullopt;
  return StatementMonth{first->year, first->month};
}

std::optional<StatementFormat> parseFormat(std::string_view text) {
  if (text == "text") return StatementFormat::Text;
  if (text == "csv") return StatementFormat::Csv;
  return std::nullopt;
}

// The method of --fpv: none for gravity, the correlation every row takes
// without the option.
std::optional<std::optional<Aga8Method>> parseFpvMethod(std::string_view text) {
  if (text == "gravity") return std::optional<Aga8Method>();
  if (text == "detail") return Aga8Method::Detail;
  if (text == "gross") return Aga8Method::Gross;
  return std::nullopt;
}

// A file of the statement; a mistake when it is standard input once more.
std::optional<Command> takeStatementFile(std::string_view file,
                                         Command* command) {
  std::vector<std::string_view>& files = command->statement.files;
  if (file == kStandardInputName &&
      std::find(files.begin(), files.end(), kStandardInputName) != files.end())
    return mistake("standard input can be read only once");
  files.emplace_back(file);
  return std::nullopt;
}

}  // namespace

Command parseCommandLine(const std::vector<std::string_view>& arguments) {
  // Options are read in order: the first --help, --version or mistake
  // decides, and a later --csv, --date, --statement or --format replaces an
  // earlier one.
  Command command;
  ModeChoice mode;
  // The first option given that only --compute takes, for the mistake
  // when there is no --compute.
  std::string_view computeOnlyOption;
  bool onlyFilesFollow = false;  // after --statement's "--"
  for (std::size_t index = 0; index < arguments.size(); ++index) {
    const std::string_view argument = arguments[index];
    if (onlyFilesFollow) {
      if (const auto taken = takeStatementFile(argument, &command))
        return *taken;
      continue;
    }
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
    const bool statementGiven = mode.chosen(Command::Kind::Statement);
    if (argument == kEndOfOptions && statementGiven) {
      onlyFilesFollow = true;
      continue;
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
      if (auto refused = mode.choose(Command::Kind::CsvExport, kCsvOption))
        return *refused;
      command.csvFile = std::string(*file);
      continue;
    }
    if (const auto file = optionValue(arguments, &index, kComputeOption)) {
      if (file->empty()) return mistake("option '--compute' needs a file name");
      if (auto refused = mode.choose(Command::Kind::Compute, kComputeOption))
        return *refused;
      command.computeFile = std::string(*file);
      continue;
    }
    if (argument == kStoreOption) {
      if (computeOnlyOption.empty()) computeOnlyOption = kStoreOption;
      command.store = true;
      continue;
    }
    if (const auto text = optionValue(arguments, &index, kBasePressureOption)) {
      if (text->empty()) return mistake("option '--base-psia' needs a number");
      // A base pressure of 0 would divide the pressure factor by zero; the
      // dialogue refuses it too.
      const std::optional<double> pressure = readFieldNumber(*text);
      if (!pressure || *pressure == 0)
        return mistake("invalid base pressure '" + std::string(*text) + "'");
      if (computeOnlyOption.empty()) computeOnlyOption = kBasePressureOption;
      command.basePressure = pressure;
      continue;
    }
    if (const auto text = optionValue(arguments, &index, kFpvOption)) {
      if (text->empty()) return mistake("option '--fpv' needs a method");
      const auto method = parseFpvMethod(*text);
      if (!method)
        return mistake("invalid method '" + std::string(*text) +
                       "' (use gravity, detail or gross)");
      if (computeOnlyOption.empty()) computeOnlyOption = kFpvOption;
      command.aga8Method = *method;
      continue;
    }
    if (const auto text = optionValue(arguments, &index, kDateOption)) {
      if (text->empty()) return mistake("option '--date' needs a date");
      const std::optional<CalendarDate> date = parseIsoDate(*text);
      if (!date)
        return mistake("invalid date '" + std::string(*text) +
                       "' (use YYYY-MM-DD)");
      if (mode.chosen(Command::Kind::CsvExport)) return mistake(kDateWithCsv);
      if (statementGiven) return conflict(kDateOption, kStatementOption);
      command.date = date;
      continue;
    }
    if (const auto text = optionValue(arguments, &index, kStatementOption)) {
      if (text->empty()) return mistake("option '--statement' needs a month");
      const std::optional<StatementMonth> month = parseIsoMonth(*text);
      if (!month)
        return mistake("invalid month '" + std::string(*text) +
                       "' (use YYYY-MM)");
      if (command.date) return conflict(kStatementOption, kDateOption);
      if (auto refused =
              mode.choose(Command::Kind::Statement, kStatementOption))
        return *refused;
      command.statement.month = *month;
      // At most every argument left is a file: room for them once.
      command.statement.files.reserve(arguments.size() - index - 1);
      continue;
    }
    if (const auto text = optionValue(arguments, &index, kFormatOption)) {
      if (text->empty()) return mistake("option '--format' needs a format");
      const std::optional<StatementFormat> format = parseFormat(*text);
      if (!format)
        return mistake("invalid format '" + std::string(*text) +
                       "' (use text or csv)");
      if (!statementGiven) return mistake("--format needs --statement");
      command.statement.format = *format;
      continue;
    }
    // After the statement's month every other argument is a file.
    if (statementGiven) {
      if (const auto taken = takeStatementFile(argument, &command))
        return *taken;
      continue;
    }
    return unrecognized(argument);
  }
  if (mode.chosen(Command::Kind::Statement) && command.statement.files.empty())
    return mistake("--statement needs a gas data file");
  if (!computeOnlyOption.empty() && !mode.chosen(Command::Kind::Compute))
    return mistake(std::string(computeOnlyOption) + " needs --compute");
  command.kind = mode.kind();
  return command;
}

std::string helpText() {
  return "Usage: tambro [--date YYYY-MM-DD]\n"
         "  or:  tambro --csv FILE\n"
         "  or:  tambro --compute FILE [--store] [--base-psia P]\n"
         "              [--fpv METHOD] [--date YYYY-MM-DD]\n"
         "  or:  tambro --statement YYYY-MM [--format FORMAT] FILE...\n"
         "Daily flow of natural gas through an orifice meter by the factor\n"
         "method of AGA Report No. 3. Without --csv, --compute or\n"
         "--statement, the dialogue runs in this terminal.\n"
         "\n"
         "  --date YYYY-MM-DD  date the measurements of this run with that\n"
         "                     day instead of today's: on the results, the\n"
         "                     print-out and the stored records\n"
         "  --csv FILE         write the records of gas data file FILE to\n"
         "                     standard output as CSV, one row per record;\n"
         "                     FILE may be a pipe, and - is standard input\n"
         "  --compute FILE     compute every row of readings of CSV file FILE\n"
         "                     (- is standard input) and write the rows with\n"
         "                     their factors, flow and volume as CSV to\n"
         "                     standard output; --date dates rows without\n"
         "                     their own date\n"
         "  --store            with --compute, also store each row into the\n"
         "                     gas data file its 'file' column names\n"
         "  --base-psia P      with --compute, the base pressure of rows\n"
         "                     when FILE has no base_psia column\n"
         "  --fpv METHOD       with --compute, the supercompressibility by\n"
         "                     METHOD: gravity (the default), the Z-factor\n"
         "                     correlation on the gravity; detail, AGA-8\n"
         "                     DETAIL from the analysis columns in mole\n"
         "                     per cent; gross, AGA-8 GROSS from the gravity,\n"
         "                     nitrogen_pct and co2_pct\n"
         "  --statement YYYY-MM FILE...\n"
         "                     write the month's statement of the gas data\n"
         "                     files FILE...: a line for each well with its\n"
         "                     days of records, the days missing, the mean\n"
         "                     daily rate and the month's volume, then the\n"
         "                     total; - is standard input\n"
         "  --format FORMAT    the statement as text (the default) or as csv\n"
         "  -h, --help         show this help and exit\n"
         "  --version          show the version and exit\n"
         "\n"
         "The dialogue, the gas data file and the exit status are described\n"
         "in the manual page tambro(1)\n";
}

std::string versionText() {
  // TAMBRO_VERSION must be a string literal, because it is joined to its neighbours at compile
  // time.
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
