// TAMBRO: daily gas flow through an orifice meter by the factor method of
// AGA Report No. 3, on the terminal. This file reads the command line and
// wires the real terminal, printer spooler and clock into the dialogue.

#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

#include "batch/aga8_fpv_method.h"
#include "batch/compute_run.h"
#include "batch/statement_run.h"
#include "command_line.h"
#include "console/terminal_console.h"
#include "dialogue/main_driver.h"
#include "report/csv_export.h"
#include "system/byte_sink.h"
#include "system/clock.h"
#include "system/lp_printer.h"
#include "system/posix_io.h"
#include "system/processor_count.h"

namespace {

int runDialogue(const tambro::Clock& clock) {
  tambro::LpPrinter printer;
  try {
    // The console gives the terminal its mode back when it goes out of
    // scope, on the normal end and at the end of input alike.
    tambro::TerminalConsole console;
    tambro::MainDriver driver(console, printer, clock);
    return driver.run();
  } catch (const tambro::EndOfInput&) {
    return EXIT_FAILURE;
  }
}

// The character set of the terminal on `fd`, for text from outside that
// goes there; none when `fd` is a file or a pipe, which take it as it is.
std::optional<tambro::CharacterSet> terminalOn(int fd) {
  if (isatty(fd) != 1) return std::nullopt;
  return tambro::characterSetOfLocale();
}

// Everything but the dialogue leaves the terminal as it is: no mode is set
// and nothing but plain text is written. An answer that cannot be written
// (a full disk, a closed descriptor) is a failure told, as the export's is.
int answer(const std::string& text) {
  if (tambro::writeAll(STDOUT_FILENO, text)) return EXIT_SUCCESS;
  const int error = errno != 0 ? errno : EIO;
  tambro::writeAll(STDERR_FILENO, "tambro: standard output: " +
                                      std::string(std::strerror(error)) + "\n");
  return EXIT_FAILURE;
}

}  // namespace

int main(int argc, char** argv) {
  // Only the character set comes from the environment: numbers are read
  // and written the same way in every locale.
  std::setlocale(LC_CTYPE, "");
  // A file-size limit must not end the program half-way through a record:
  // the write then comes back short or fails with EFBIG, and the store
  // takes back what it added and says so.
  std::signal(SIGXFSZ, SIG_IGN);
  const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0),
                                                argv + argc);
  const tambro::Command command = tambro::parseCommandLine(arguments);
  switch (command.kind) {
    case tambro::Command::Kind::Dialogue:
      if (command.date) return runDialogue(tambro::FixedClock(*command.date));
      return runDialogue(tambro::SystemClock());
    case tambro::Command::Kind::Help:
      return answer(tambro::helpText());
    case tambro::Command::Kind::Version:
      return answer(tambro::versionText());
    case tambro::Command::Kind::CsvExport: {
      tambro::DescriptorSink output(STDOUT_FILENO);
      tambro::DescriptorSink messages(STDERR_FILENO);
      // Text from the file, and its name, reach a terminal only made safe.
      const tambro::CsvTerminals terminals{terminalOn(STDOUT_FILENO),
                                           terminalOn(STDERR_FILENO)};
      // Every line exported, or a failure status.
      return tambro::exportCsvFile(command.csvFile, output, "standard output",
                                   messages, terminals)
                     .ok()
                 ? EXIT_SUCCESS
                 : EXIT_FAILURE;
    }
    case tambro::Command::Kind::Compute: {
      tambro::DescriptorSink output(STDOUT_FILENO);
      tambro::DescriptorSink messages(STDERR_FILENO);
      const tambro::ComputeStreams streams{output, "standard output", messages,
                                           terminalOn(STDOUT_FILENO),
                                           terminalOn(STDERR_FILENO)};
      tambro::ComputeRequest request;
      request.path = command.computeFile;
      request.store = command.store;
      request.basePressure = command.basePressure;
      request.threads = tambro::usableProcessorCount();
      request.date =
          command.date ? *command.date : tambro::SystemClock().today();
      std::optional<tambro::Aga8FpvMethod> aga8;
      if (command.aga8Method) {
        aga8.emplace(*command.aga8Method);
        request.fpvMethod = &*aga8;
      }
      return tambro::runCompute(request, streams) ? EXIT_SUCCESS : EXIT_FAILURE;
    }
    case tambro::Command::Kind::Statement: {
      tambro::DescriptorSink output(STDOUT_FILENO);
      tambro::DescriptorSink messages(STDERR_FILENO);
      const tambro::StatementStreams streams{
          .output = output,
          .messages = messages,
          .characterSet = tambro::characterSetOfLocale(),
          .outputIsTerminal = isatty(STDOUT_FILENO) == 1,
          .messagesAreTerminal = isatty(STDERR_FILENO) == 1};
      return tambro::runStatement(command.statement, streams) ? EXIT_SUCCESS
                                                              : EXIT_FAILURE;
    }
    case tambro::Command::Kind::Mistake:
      tambro::writeAll(STDERR_FILENO,
                       tambro::mistakeText(command, terminalOn(STDERR_FILENO)));
      return tambro::kMistakeStatus;
  }
  return EXIT_FAILURE;
}
