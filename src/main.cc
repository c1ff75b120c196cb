// TAMBRO: daily gas flow through an orifice meter by the factor method of
// AGA Report No. 3, on the terminal. This file only wires the real
// terminal, printer spooler and clock into the dialogue.

#include <clocale>
#include <cstdlib>

#include "console/terminal_console.h"
#include "dialogue/main_driver.h"
#include "system/clock.h"
#include "system/lp_printer.h"

int main() {
  // Only the character set comes from the environment: numbers are read
  // and written the same way in every locale.
  std::setlocale(LC_CTYPE, "");
  tambro::SystemClock clock;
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
