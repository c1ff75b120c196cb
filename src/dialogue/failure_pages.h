// The two pages that tell the user that something was not done: a
// measurement that did not reach its data file, and a print-out that did
// not reach the printer. Each names the reason under what failed, on up to
// three rows.
#ifndef TAMBRO_DIALOGUE_FAILURE_PAGES_H_
#define TAMBRO_DIALOGUE_FAILURE_PAGES_H_

#include "console/console.h"
#include "system/system_failure.h"

namespace tambro {

// Says that the store failed and why, and asks whether to store the
// measurement in another file: true on 'y' or 'Y'.
bool askStoreElsewhere(ConsoleScreen& console, const SystemFailure& failure);

// Says that the print-out failed and why; returns after one key.
void showPrintFailure(ConsoleScreen& console, const SystemFailure& failure);

}  // namespace tambro

#endif  // TAMBRO_DIALOGUE_FAILURE_PAGES_H_
