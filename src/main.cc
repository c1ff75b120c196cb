// TAMBRO: daily gas flow through an orifice meter by the factor method of
// AGA Report No. 3, on the terminal. This file only wires the real
// terminal, printer spooler and clock into the dialogue.

#include <cstdlib>

#include "system/clock.h"
#include "system/lp_printer.h"
#include "console/terminal_console.h"
#include "dialogue/main_driver.h"

int main() {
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
