// The results block of one computed measurement: the run header, the seven
// quantities entered, every factor and the flow rate in mcfd. The screen
// and the printer show the same core lines; they differ in margins, in the
// title above the data and in how a flow rate of zero is told.
#ifndef TAMBRO_REPORT_RESULTS_REPORT_H_
#define TAMBRO_REPORT_RESULTS_REPORT_H_

#include "gas_measurement.h"
#include "system/byte_sink.h"
#include "system/printer.h"

namespace tambro {

// The block as the screen shows it from the top of a page, in one write;
// it ends where the edit menu's prompt follows.
void writeResults(const GasMeasurement& measurement, ByteSink& screen);

// The printed sheet, in one write: a six-line top margin, the block, a form
// feed.
void writeResultsSheet(const GasMeasurement& measurement, ByteSink& printer);

// The sheet as one print job, or why it did not reach the printer.
[[nodiscard]] Status printResults(PrinterStream& printer,
                                  const GasMeasurement& measurement);

}  // namespace tambro

#endif  // TAMBRO_REPORT_RESULTS_REPORT_H_
