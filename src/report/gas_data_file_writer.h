// Writing a gas data file: storeMeasurement asks for the file's name and
// appends the measurement's record line, creating the file with its three
// header lines when it does not exist yet. The format itself is in
// gas_data_file_format.h; the storage mechanics, which never damage what a
// file already holds, are the system's data file store.
#ifndef TAMBRO_REPORT_GAS_DATA_FILE_WRITER_H_
#define TAMBRO_REPORT_GAS_DATA_FILE_WRITER_H_

#include <climits>
#include <cstddef>

#include "console/console.h"
#include "gas_measurement.h"
#include "report/gas_data_file_format.h"

namespace tambro {

// Room for a typed file name; a longer name is one that cannot be opened.
inline constexpr std::size_t kFileNameFieldCapacity = PATH_MAX;

GasDataRecord recordOf(const GasMeasurement& measurement);

void storeMeasurement(ConsoleScreen& console,
                      const GasMeasurement& measurement);

}  // namespace tambro

#endif  // TAMBRO_REPORT_GAS_DATA_FILE_WRITER_H_
