#include "report/gas_data_file.h"

#include <string>

#include "numbers/fixed_point_text.h"
#include "system/data_file_store.h"

namespace tambro {
namespace {

// Line 3 of every data file; the words start in columns 0, 14, 23, 33, 39,
// 46, 53 and 65, over the fields of the record lines.
constexpr std::string_view kColumnHeader =
    "Date          Tube     Orifice   Psia  Diff   Temp   Gravity     Mcfd";

constexpr std::string_view kStorePage =
    "\n\n\n\n"
    "If the selected file does not exist, a new file will be created.\n\n"
    "Enter name of file ";

// Lines in the file end with CR LF; no end-of-file byte is written.
constexpr std::string_view kFileLineEnd = "\r\n";

}  // namespace

std::string_view columnHeader() { return kColumnHeader; }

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

// The record line is the text of the format
// "%u-%u-%u    %2.0f        %5.3f   %5.0f   %3.0f    %3.0f   %5.3f     %6.0f",
// written field by field in one pass.
void appendRecordLine(std::string* line, const GasDataRecord& record) {
  appendUnsigned(line, record.date.month);
  *line += '-';
  appendUnsigned(line, record.date.day);
  *line += '-';
  appendUnsigned(line, record.date.year);
  *line += "    ";
  appendFixed(line, record.tubeSize, 2, 0);
  *line += "        ";
  appendFixed(line, record.orificeSize, 5, 3);
  *line += "   ";
  appendFixed(line, record.absolutePressure, 5, 0);
  *line += "   ";
  appendFixed(line, record.differential, 3, 0);
  *line += "    ";
  appendFixed(line, record.flowingTemperature, 3, 0);
  *line += "   ";
  appendFixed(line, record.specificGravity, 5, 3);
  *line += "     ";
  appendFixed(line, record.flowRate, 6, 0);
}

std::string formatRecordLine(const GasDataRecord& record) {
  std::string line;
  appendRecordLine(&line, record);
  return line;
}

void storeMeasurement(ConsoleScreen& console,
                      const GasMeasurement& measurement) {
  console.newPage();
  console.write(kStorePage);
  const TypedLine name = console.readLine(kFileNameFieldCapacity);
  // A name cut to the field would be the name of another file.
  if (name.overflowed) return;

  std::string head;
  for (std::string_view line :
       {std::string_view(measurement.header.operatorName),
        std::string_view(measurement.header.wellName), columnHeader()}) {
    head += line;
    head += kFileLineEnd;
  }
  std::string recordLine = formatRecordLine(recordOf(measurement));
  recordLine += kFileLineEnd;
  // Stored or not, nothing is shown: the caller's next page follows.
  storeLine(name.text, head, recordLine);
}

}  // namespace tambro
