// The listing's pages: the questions for a file, a month and a year, the
// not-found and incorrect-month pages and the print-out offer, around the
// monthly listing's two passes (report/monthly_listing.h).
#ifndef TAMBRO_DIALOGUE_LISTING_PAGES_H_
#define TAMBRO_DIALOGUE_LISTING_PAGES_H_

#include <string>

#include "console/console.h"
#include "gas_measurement.h"
#include "system/printer.h"
#include "system/result.h"

namespace tambro {

// What a listing gives back: the two names it showed, which the run's
// record takes (each the file's name line, with its line end, or the
// run's own name where the file has no such line), and why the print-out
// did not reach the printer, if one was asked for and failed.
struct ListingOutcome {
  std::string operatorName;
  std::string wellName;
  Status printed;
};

// Asks which file and month to list, lists them on the screen and, when
// asked, prints them. `run` gives the names shown where the file has none.
ListingOutcome showMonthlyListing(ConsoleScreen& console,
                                  PrinterStream& printer, const RunHeader& run);

}  // namespace tambro

#endif  // TAMBRO_DIALOGUE_LISTING_PAGES_H_
