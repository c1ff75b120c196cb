// Writing a gas data file: storeRecord appends the measurement's record
// line, creating the file with its three header lines when it does not
// exist yet, and says why when it could not. The format itself is in
// gas_data_file_format.h; the storage mechanics, which never damage what a
// file already holds, are the system's data file store.
#ifndef TAMBRO_DATAFILE_GAS_DATA_FILE_WRITER_H_
#define TAMBRO_DATAFILE_GAS_DATA_FILE_WRITER_H_

#include <string>
#include <string_view>

#include "datafile/gas_data_file_format.h"
#include "datafile/gas_data_file_reader.h"
#include "gas_measurement.h"
#include "system/data_file_store.h"

namespace tambro {

// Why a record must not join the end of a file that begins with
// `beginning`, or null when it may. A listing reads a whole header before
// the records, so it would read a record added to a file without one as
// part of the header and never show it; and a file whose third line is not
// the column header is no gas data file (a note, a copy of a system file),
// which a record must not change.
const char* appendRefusal(std::string_view beginning);

// What a store asks of a gas data file: the tail mended as the reader
// reads it and the refusals above before a record joins its end; and only
// a file with the column header on its third line (or an empty one) is
// taken for a temporary of a killed store and removed.
inline constexpr AppendRules kGasDataFileAppendRules = {
    kRecordTailLength, &repairRecordTail, &appendRefusal,
    &columnHeaderIsThirdLine};

// The record of a measurement: the day it was taken, its readings, and
// the absolute pressure and flow its factors give.
GasDataRecord recordOf(const CalendarDate& date, const MeterReading& reading,
                       const FlowFactors& factors);
// The same of the run's measurement, on the run's date.
GasDataRecord recordOf(const GasMeasurement& measurement);

// The three lines a new gas data file starts with: the operator's and the
// well's names, then the column header.
std::string newFileHead(std::string_view operatorName,
                        std::string_view wellName);

// Stores the measurement's record in the gas data file at `path`: appended
// to a file that has a header, or as the first record after the run's
// names and the column header in a new or empty file.
[[nodiscard]] Result<StoreOutcome> storeRecord(
    const std::string& path, const GasMeasurement& measurement);

}  // namespace tambro

#endif  // TAMBRO_DATAFILE_GAS_DATA_FILE_WRITER_H_
