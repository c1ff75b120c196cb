/*
 * Asks for a file name and stores one measurement as a record line. storeMeasurement shows the
 * page, turns down an unusable name before any file is touched, then builds the header lines and,
 * through recordOf and formatRecordLine, the record line. It hands both to storeLine, whose result
 * goes back to the caller unchanged.
 */
#include "report/gas_data_file_writer.h"

#include <string>
#include <string_view>

namespace tambro {
namespace {

constexpr std::string_view kStorePage =
    "\n\n\n\n"
    "If the selected file does not exist, a new file will be created.\n\n"
    "Enter name of file ";

constexpr const char* kNoFileName = "No file name";

constexpr const char* kNameTooLong = "File name too long";

}  // namespace

// The pressure and flow come from the computed factors, the other numbers from the reading as
// entered. The weekday is left unset because no record line holds it.
GasDataRecord recordOf(const GasMeasurement& measurement) {
  GasDataRecord record;
  record.date.month = measurement.header.date.month;
  record.date.day = measurement.header.date.day;
  record.date.year = measurement.header.date.year;
  record.tubeSize = measurement.reading.tubeSize;
  record.orificeSize = measurement.reading.orificeSize;
  record.absolutePressure = measurement.factors.absolutePressure;
  record.differential = measurement.reading.differential;
  record.flowingTemperature = measurement.reading.flowingTemperature;
  record.specificGravity = measurement.reading.specificGravity;
  record.flowRate = measurement.factors.flowRate;
  return record;
}

StoreResult storeMeasurement(ConsoleScreen& console,
                             const GasMeasurement& measurement) {
  console.newPage();
  console.write(kStorePage);
  const TypedLine name = console.readLine(kFileNameFieldCapacity);
  // A name cut to the field would be the name of another file.
  if (name.overflowed)
    return {StoreOutcome::NotStored, refusedBecause("", kNameTooLong)};
  if (name.text.empty())
    return {StoreOutcome::NotStored, refusedBecause("", kNoFileName)};

  std::string head;
  for (std::string_view line :
       {std::string_view(measurement.header.operatorName),
        std::string_view(measurement.header.wellName), kColumnHeader}) {
    head += line;
    head += kLineEnd;
  }
  std::string recordLine = formatRecordLine(recordOf(measurement));
  recordLine += kLineEnd;
  return storeLine(name.text, head, recordLine, kGasDataFileAppendRules);
}

}  // namespace tambro
