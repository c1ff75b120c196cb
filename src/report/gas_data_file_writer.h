// Writing a gas data file: storeMeasurement asks for the file's name and
// appends the measurement's record line, creating the file with its three
// header lines when it does not exist yet, and says why when it could not. The
// format itself is in gas_data_file_format.h; the storage mechanics, which
// never damage what a file already holds, are the system's data file store.
#ifndef TAMBRO_REPORT_GAS_DATA_FILE_WRITER_H_
#define TAMBRO_REPORT_GAS_DATA_FILE_WRITER_H_

#include <climits>
#include <cstddef>

#include "console/console.h"
#include "gas_measurement.h"
#include "report/gas_data_file_format.h"
#include "report/gas_data_file_reader.h"
#include "system/data_file_store.h"

namespace tambro {

// Room for a typed file name; a longer name is one that cannot be opened.
inline constexpr std::size_t kFileNameFieldCapacity = PATH_MAX;

// What a store asks of a gas data file before a record joins its end: the
// tail mended as the reader reads it, and a header that a listing reads
// whole before the record; a listing would read a record added to a file
// without one as part of the header, and so never show it.
inline constexpr AppendRules kGasDataFileAppendRules = {
    kRecordTailLength, &repairRecordTail, &headerEndsWithin,
    "Not a gas data file (it has no complete header)"};

GasDataRecord recordOf(const GasMeasurement& measurement);

// Shows the store page, reads the file's name and stores the record; the
// result tells whether it was stored and, if not, why. An empty name is no
// name, and a name longer than the field is one that cannot be opened.
StoreResult storeMeasurement(ConsoleScreen& console,
                             const GasMeasurement& measurement);

}  // namespace tambro

#endif  // TAMBRO_REPORT_GAS_DATA_FILE_WRITER_H_
