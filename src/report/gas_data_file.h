// The gas data file: three header lines (operator name, well or lease name,
// column header) and then one record line per stored measurement, every
// line ended by CR LF. storeMeasurement asks for the file's name and appends
// the record, creating the file whole when it does not exist yet.
#ifndef TAMBRO_REPORT_GAS_DATA_FILE_H_
#define TAMBRO_REPORT_GAS_DATA_FILE_H_

#include <climits>
#include <cstddef>
#include <string>
#include <string_view>

#include "console/console.h"
#include "gas_measurement.h"

namespace tambro {

// Room for a typed file name; a longer name is one that cannot be opened.
inline constexpr std::size_t kFileNameFieldCapacity = PATH_MAX;

// The values of one record line, in the order of the line.
struct GasDataRecord {
  CalendarDate date;  // month, day and year are stored; the weekday is not
  double tubeSize = 0;
  double orificeSize = 0;
  double absolutePressure = 0;
  double differential = 0;
  double flowingTemperature = 0;
  double specificGravity = 0;
  double flowRate = 0;
};

// The 69-character column header that line 3 of every new file holds.
std::string_view columnHeader();

GasDataRecord recordOf(const GasMeasurement& measurement);

// The text of a record line, without its line end.
std::string formatRecordLine(const GasDataRecord& record);
// The same text appended to `line`, for a listing that gathers many.
void appendRecordLine(std::string* line, const GasDataRecord& record);

void storeMeasurement(ConsoleScreen& console,
                      const GasMeasurement& measurement);

}  // namespace tambro

#endif  // TAMBRO_REPORT_GAS_DATA_FILE_H_
