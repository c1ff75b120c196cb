#include "datafile/gas_data_file_writer.h"

#include <string>
#include <string_view>

namespace tambro {
namespace {

constexpr char kNoCompleteHeader[] =
    "Not a gas data file (it has no complete header)";
constexpr char kNoColumnHeader[] =
    "Not a gas data file (its third line is not the column header)";

}  // namespace

const char* appendRefusal(std::string_view beginning) {
  if (!headerEndsWithin(beginning)) return kNoCompleteHeader;
  if (!columnHeaderIsThirdLine(beginning)) return kNoColumnHeader;
  return nullptr;
}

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

Result<StoreOutcome> storeRecord(const std::string& path,
                                 const GasMeasurement& measurement) {
  std::string head;
  for (std::string_view line :
       {std::string_view(measurement.header.operatorName),
        std::string_view(measurement.header.wellName), kColumnHeader}) {
    head += line;
    head += kLineEnd;
  }
  std::string recordLine = formatRecordLine(recordOf(measurement));
  recordLine += kLineEnd;
  return storeLine(path, head, recordLine, kGasDataFileAppendRules);
}

}  // namespace tambro
