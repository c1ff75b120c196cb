// The edit menu under the results: one key changes a reading, prints the
// results, finishes the measurement, shows the results again or ends the
// run.
#ifndef TAMBRO_DIALOGUE_EDIT_MENU_H_
#define TAMBRO_DIALOGUE_EDIT_MENU_H_

#include <cstdint>

#include "console/console.h"
#include "gas_measurement.h"
#include "system/printer.h"

namespace tambro {

// What the edit menu asks of the driver.
enum class MenuOutcome { Recompute, Finish, EndRun };

// Writes the menu prompt under the results, reads one key and does what it
// asks: a print goes to the printer, a digit asks its quantity again.
MenuOutcome editMenu(ConsoleScreen& console, PrinterStream& printer,
                     GasMeasurement& measurement);

}  // namespace tambro

#endif  // TAMBRO_DIALOGUE_EDIT_MENU_H_
