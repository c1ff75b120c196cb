// The results block of one computed measurement: the run header, the seven
// quantities entered, every factor and the flow rate in mcfd. The screen
// and the printer show the same core lines; they differ in margins, in the
// title above the data and in how a flow rate of zero is told.
#ifndef TAMBRO_REPORT_RESULTS_REPORT_H_
#define TAMBRO_REPORT_RESULTS_REPORT_H_

#include "console/console.h"
#include "gas_measurement.h"
#include "system/printer.h"

namespace tambro {

// Writes the block from the top of a fresh page; the cursor is left where
// the last write ended, for the edit menu's prompt.
void showResults(ConsoleScreen& console, const GasMeasurement& measurement);

// One print job: a six-line top margin, the block, a form feed. Gives why
// the job did not reach the printer, or nothing when it did.
std::optional<SystemFailure> printResults(PrinterStream& printer,
                                          const GasMeasurement& measurement);

}  // namespace tambro

#endif  // TAMBRO_REPORT_RESULTS_REPORT_H_
