// A test driver for the terminal console: runs the steps named on its
// command line against a TerminalConsole on the real standard streams, so
// the end-to-end tests can watch the terminal layer on its own.
//
//   keys N     waits for N keys, writing each code as two hex digits and a
//              space
//   line CAP   a prompt, one readLine into a field of CAP bytes, then the
//              text in brackets, with " cut" when the line overflowed
//   unsigned   a prompt, then readUnsigned(2) and readUnsigned(4)
//   screen     a cleared screen (key), then cursor placements (key)
//   error      a line on standard output, one on standard error, another
//   flush      flushAll
//   hold       writes "held" and waits for SIGUSR1, reading nothing
//
// Writes "done" after the last step. Exits 0, 2 on a bad command line and
// 3 when standard input ends.
#include <signal.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "console/terminal_console.h"

namespace tambro {
namespace {

volatile sig_atomic_t released = 0;

void onRelease(int) { released = 1; }

void holdUntilReleased(ConsoleScreen& console) {
  console.write("held\n");
  console.flushAll();
  sigset_t waiting;
  sigprocmask(SIG_SETMASK, nullptr, &waiting);
  sigdelset(&waiting, SIGUSR1);
  while (!released) sigsuspend(&waiting);
}

std::string hex(unsigned code) {
  char text[4];
  std::snprintf(text, sizeof text, "%02X ", code);
  return text;
}

std::string shown(const std::optional<unsigned>& value) {
  return value ? "[" + std::to_string(*value) + "]" : "[-]";
}

void showScreenPlacements(ConsoleScreen& console) {
  for (int line = 0; line < 30; ++line)
    console.write("junk line " + std::to_string(line) + "\n");
  console.moveCursor(20, 40);
  console.write("abc");
  console.clearScreen();
  console.write("X");  // the cursor stayed after "abc"
  console.waitKey();

  console.newPage();
  console.write("top");
  console.moveCursor(10, 5);
  console.write("R10C5");
  console.moveCursor(14, 25);
  console.write("R14C25");
  console.moveCursor(2, 0);
  console.printCentred("TAMBRO ver. 4.0");
  console.moveCursor(24, 0);
  console.write("bottom ");
  console.waitKey();
}

// Runs the steps; false on a step it does not know.
bool runSteps(ConsoleScreen& console, int argc, char** argv) {
  for (int index = 1; index < argc; ++index) {
    const std::string_view step = argv[index];
    const bool hasNumber = index + 1 < argc;
    if (step == "keys" && hasNumber) {
      const long count = std::strtol(argv[++index], nullptr, 10);
      console.write("keys: ");
      for (long key = 0; key < count; ++key)
        console.write(hex(console.waitKey()));
      console.write("\n");
    } else if (step == "line" && hasNumber) {
      const long capacity = std::strtol(argv[++index], nullptr, 10);
      console.write("line: ");
      const TypedLine line =
          console.readLine(static_cast<std::size_t>(capacity));
      console.write("[" + line.text + "]" + (line.overflowed ? " cut" : "") +
                    "\n");
    } else if (step == "unsigned") {
      console.write("unsigned: ");
      const std::optional<unsigned> first = console.readUnsigned(2);
      const std::optional<unsigned> second = console.readUnsigned(4);
      console.write(shown(first) + " " + shown(second) + "\n");
    } else if (step == "screen") {
      showScreenPlacements(console);
    } else if (step == "error") {
      console.write("before the error\n");
      console.writeError("sqrt: DOMAIN error\r\n");
      console.write("after the error\n");
    } else if (step == "flush") {
      console.flushAll();
    } else if (step == "hold") {
      holdUntilReleased(console);
    } else {
      return false;
    }
  }
  console.write("done\n");
  return true;
}

}  // namespace
}  // namespace tambro

int main(int argc, char** argv) {
  // SIGUSR1 only ever arrives inside the hold step's wait. Its handler
  // goes in after the console's own, which would end the probe on it.
  sigset_t release;
  sigemptyset(&release);
  sigaddset(&release, SIGUSR1);
  sigprocmask(SIG_BLOCK, &release, nullptr);

  std::setlocale(LC_CTYPE, "");
  try {
    tambro::TerminalConsole console;
    struct sigaction action {};
    action.sa_handler = tambro::onRelease;
    sigemptyset(&action.sa_mask);
    sigaction(SIGUSR1, &action, nullptr);
    if (!tambro::runSteps(console, argc, argv)) return 2;
  } catch (const tambro::EndOfInput&) {
    return 3;
  }
  return 0;
}
