// The monthly listing of a gas data file: the records of one month of one
// year, on the screen and then, when asked, as one print job. The listing
// only reads the file; it replaces the run's two names with those the file
// holds and leaves the run's date and reading alone.
#ifndef TAMBRO_REPORT_MONTHLY_LISTING_H_
#define TAMBRO_REPORT_MONTHLY_LISTING_H_

#include "console/console.h"
#include "gas_measurement.h"
#include "system/printer.h"

namespace tambro {

// Gives what became of the print-out; a listing that printed nothing
// reports success.
std::optional<SystemFailure> showMonthlyListing(ConsoleScreen& console,
                                                PrinterStream& printer,
                                                GasMeasurement& measurement);

}  // namespace tambro

#endif  // TAMBRO_REPORT_MONTHLY_LISTING_H_
