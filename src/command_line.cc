#include "command_line.h"

namespace tambro {
namespace {

constexpr std::string_view kCsvOption = "--csv";
constexpr std::string_view kCsvOptionWithValue = "--csv=";

Command mistake(std::string text) {
  Command command;
  command.kind = Command::Kind::Mistake;
  command.mistake = std::move(text);
  return command;
}

Command unrecognized(std::string_view argument) {
  return mistake("unrecognized argument '" + std::string(argument) + "'");
}

Command csvExport(std::string_view file) {
  if (file.empty()) return mistake("option '--csv' needs a file name");
  Command command;
  command.kind = Command::Kind::CsvExport;
  command.csvFile = std::string(file);
  return command;
}

}  // namespace

Command parseCommandLine(const std::vector<std::string_view>& arguments) {
  if (arguments.empty()) return Command{};
  const std::string_view first = arguments[0];
  // Each command takes the whole line: the first argument that is left
  // over is the mistake.
  std::size_t used = 1;
  Command command;
  if (first == "--help" || first == "-h") {
    command.kind = Command::Kind::Help;
  } else if (first == "--version") {
    command.kind = Command::Kind::Version;
  } else if (first == kCsvOption) {
    if (arguments.size() < 2) return csvExport("");
    command = csvExport(arguments[1]);
    used = 2;
  } else if (first.starts_with(kCsvOptionWithValue)) {
    command = csvExport(first.substr(kCsvOptionWithValue.size()));
  } else {
    return unrecognized(first);
  }
  if (command.kind == Command::Kind::Mistake) return command;
  if (arguments.size() > used) return unrecognized(arguments[used]);
  return command;
}

std::string helpText() {
  return "Usage: tambro [--csv FILE]\n"
         "Daily flow of natural gas through an orifice meter by the factor\n"
         "method of AGA Report No. 3. Without an argument, the dialogue runs\n"
         "in this terminal.\n"
         "\n"
         "  --csv FILE   write the records of gas data file FILE to standard\n"
         "               output as CSV, one row per record\n"
         "  -h, --help   show this help and exit\n"
         "  --version    show the version and exit\n"
         "\n"
         "See tambro(1) for the dialogue, the gas data file and the exit "
         "status.\n";
}

std::string versionText() {
  return "tambro " TAMBRO_VERSION
         "\n"
         "Copyright (C) 2026 The TAMBRO authors.\n"
         "License MIT: <https://opensource.org/licenses/MIT>.\n"
         "There is NO WARRANTY, to the extent permitted by law.\n";
}

std::string mistakeText(const Command& command) {
  return "tambro: " + command.mistake + "\nTry 'tambro --help'.\n";
}

}  // namespace tambro
