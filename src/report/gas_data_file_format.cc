#include "report/gas_data_file_format.h"

#include "numbers/fixed_point_text.h"
#include "report/date_text.h"

namespace tambro {

// The record line is the text of the format
// "%u-%u-%u    %2.0f        %5.3f   %5.0f   %3.0f    %3.0f   %5.3f     %6.0f",
// written field by field in one pass.
void appendRecordLine(std::string* line, const GasDataRecord& record) {
  appendMonthDayYear(line, record.date);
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

}  // namespace tambro
