#include "dialogue/edit_menu.h"

#include <string_view>

#include "dialogue/failure_pages.h"
#include "dialogue/measurement_entry.h"
#include "report/results_report.h"

namespace tambro {
namespace {

constexpr std::string_view kMenuPrompt =
    "     Select item to change or n or (p to print) ";

// What a key at the edit menu does, but for the digits '1' to '7', which
// ask their quantity again (quantityOfMenuKey).
enum class MenuKeyClass {
  Finish,     // 'n', 'N'
  Print,      // 'p', 'P': print, then show the results again
  ShowAgain,  // any other code above '7'
  EndRun,     // any other code below '1': control keys, space, '!' to '0'
};

MenuKeyClass classifyMenuKey(std::uint8_t key) {
  if (key == 'n' || key == 'N') return MenuKeyClass::Finish;
  if (key == 'p' || key == 'P') return MenuKeyClass::Print;
  return key > '7' ? MenuKeyClass::ShowAgain : MenuKeyClass::EndRun;
}

}  // namespace

MenuOutcome editMenu(ConsoleScreen& console, PrinterStream& printer,
                     GasMeasurement& measurement) {
  console.write("\n");
  console.write(kMenuPrompt);
  const std::uint8_t key = console.waitKey();
  if (const std::optional<QuantityField> field = quantityOfMenuKey(key)) {
    reenterQuantity(console, measurement.reading, *field);
    return MenuOutcome::Recompute;
  }
  switch (classifyMenuKey(key)) {
    case MenuKeyClass::Finish:
      return MenuOutcome::Finish;
    case MenuKeyClass::Print:
      if (const Status printed = printResults(printer, measurement); !printed)
        showPrintFailure(console, printed.failure());
      return MenuOutcome::Recompute;
    case MenuKeyClass::ShowAgain:
      return MenuOutcome::Recompute;
    case MenuKeyClass::EndRun:
      break;
  }
  return MenuOutcome::EndRun;
}

}  // namespace tambro
