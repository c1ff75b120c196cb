// The store page: it asks for the name of a gas data file and stores the
// measurement's record in it (datafile/gas_data_file_writer.h), and says why
// when it could not.
#ifndef TAMBRO_DIALOGUE_STORE_PAGE_H_
#define TAMBRO_DIALOGUE_STORE_PAGE_H_

#include "console/console.h"
#include "gas_measurement.h"
#include "system/data_file_store.h"

namespace tambro {

// Shows the store page, reads the file's name and stores the record, or
// says why not. An empty name is no name, and a name longer than the field
// is one that cannot be opened.
[[nodiscard]] Result<StoreOutcome> storeMeasurement(
    ConsoleScreen& console, const GasMeasurement& measurement);

}  // namespace tambro

#endif  // TAMBRO_DIALOGUE_STORE_PAGE_H_
