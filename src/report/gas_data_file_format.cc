#include "report/gas_data_file_format.h"

#include <cstring>
#include <string_view>

#include "numbers/fixed_point_text.h"
#include "report/date_text.h"

namespace tambro {

namespace {

// Copies a run of spaces between two fields.
char* writeText(char* out, std::string_view text) {
  std::memcpy(out, text.data(), text.size());
  return out + text.size();
}

}  // namespace

// The record line is the text of the format
// "%u-%u-%u    %2.0f        %5.3f   %5.0f   %3.0f    %3.0f   %5.3f     %6.0f",
// written field by field in one pass into a buffer with room for every
// field at its longest, and appended at once.
void appendRecordLine(std::string* line, const GasDataRecord& record) {
  char text[kMaxMonthDayYearLength + 7 * kMaxFixedLength + 32];
  char* out = writeMonthDayYear(text, record.date);
  out = writeText(out, "    ");
  out = writeFixed(out, record.tubeSize, 2, 0);
  out = writeText(out, "        ");
  out = writeFixed(out, record.orificeSize, 5, 3);
  out = writeText(out, "   ");
  out = writeFixed(out, record.absolutePressure, 5, 0);
  out = writeText(out, "   ");
  out = writeFixed(out, record.differential, 3, 0);
  out = writeText(out, "    ");
  out = writeFixed(out, record.flowingTemperature, 3, 0);
  out = writeText(out, "   ");
  out = writeFixed(out, record.specificGravity, 5, 3);
  out = writeText(out, "     ");
  out = writeFixed(out, record.flowRate, 6, 0);
  line->append(text, out);
}

std::string formatRecordLine(const GasDataRecord& record) {
  std::string line;
  appendRecordLine(&line, record);
  return line;
}

}  // namespace tambro
