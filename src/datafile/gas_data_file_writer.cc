/*
 * Reduces a measurement to one line of text and hands it to storeLine with the head that a new
 * file would need. The file's state decides whether that head is used. For a file that already has
 * lines, appendRefusal is reached through kGasDataFileAppendRules.
 */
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
  // Tested first so that a file of only two lines is told its header is incomplete, not that its
  // third line is wrong.
  if (!headerEndsWithin(beginning)) return kNoCompleteHeader;
  if (!columnHeaderIsThirdLine(beginning)) return kNoColumnHeader;
  return nullptr;
}

GasDataRecord recordOf(const CalendarDate& date, const MeterReading& reading,
                       const FlowFactors& factors) {
  GasDataRecord record;
  record.date = date;
  record.tubeSize = reading.tubeSize;
  record.orificeSize = reading.orificeSize;
  // Taken from the factors, not reading.staticPressure: with 999 typed and 515 computed, 515 is
  // stored.
  record.absolutePressure = factors.absolutePressure;
  record.differential = reading.differential;
  record.flowingTemperature = reading.flowingTemperature;
  record.specificGravity = reading.specificGravity;
  record.flowRate = factors.flowRate;
  return record;
}

GasDataRecord recordOf(const GasMeasurement& measurement) {
  return recordOf(measurement.header.date, measurement.reading,
                  measurement.factors);
}

std::string newFileHead(std::string_view operatorName,
                        std::string_view wellName) {
  std::string head;
  for (const std::string_view line : {operatorName, wellName, kColumnHeader}) {
    head += line;
    // The column header is ended too, so the first record starts its own line.
    head += kLineEnd;
  }
  return head;
}

Result<StoreOutcome> storeRecord(const std::string& path,
                                 const GasMeasurement& measurement) {
  std::string recordLine = formatRecordLine(recordOf(measurement));
  // formatRecordLine gives no line end.
  recordLine += kLineEnd;
  return storeLine(
      path,
      newFileHead(measurement.header.operatorName, measurement.header.wellName),
      recordLine, kGasDataFileAppendRules);
}

}  // namespace tambro
