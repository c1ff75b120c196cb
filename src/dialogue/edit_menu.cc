#include "dialogue/edit_menu.h"

#include <string_view>

#include "dialogue/failure_pages.h"
#include "dialogue/measurement_entry.h"
#include "report/results_report.h"

namespace tambro {
namespace {

constexpr std::string_view kMenuPrompt =
    "     Select item to change or n or (p to print) ";

}  // namespace

MenuKeyClass classifyMenuKey(std::uint8_t key) {
  if (key == 'n' || key == 'N') return MenuKeyClass::Finish;
  if (key == 'p' || key == 'P') return MenuKeyClass::Print;
  if (key >= '1' && key <= '7') return MenuKeyClass::Reenter;
  return key > '7' ? MenuKeyClass::ShowAgain : MenuKeyClass::EndRun;
}

MenuOutcome editMenu(ConsoleScreen& console, PrinterStream& printer,
                     GasMeasurement& measurement) {
  console.write("\n");
  console.write(kMenuPrompt);
  const std::uint8_t key = console.waitKey();
  switch (classifyMenuKey(key)) {
    case MenuKeyClass::Finish:
      return MenuOutcome::Finish;
    case MenuKeyClass::Print:
      if (const JobOutcome printed = printResults(printer, measurement);
          !printed.reachedPrinter)
        showPrintFailure(console, printed.reason);
      return MenuOutcome::Recompute;
    case MenuKeyClass::Reenter:
      reenterQuantity(console, measurement.reading, quantityOfMenuKey(key));
      return MenuOutcome::Recompute;
    case MenuKeyClass::ShowAgain:
      return MenuOutcome::Recompute;
    case MenuKeyClass::EndRun:
      break;
  }
  return MenuOutcome::EndRun;
}

}  // namespace tambro
