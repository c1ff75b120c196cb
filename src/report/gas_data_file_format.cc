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

// Room for a record line with every field at its longest.
constexpr std::size_t kLongestRecordLine = [] {
  std::size_t length = kMaxMonthDayYearLength;
  for (const RecordNumberField& field : kRecordNumberFields)
    length += field.gapBefore.size() + kMaxFixedLength;
  return length;
}();

}  // namespace

// Written field by field in one pass into a buffer, and appended at once.
void appendRecordLine(std::string* line, const GasDataRecord& record) {
  char text[kLongestRecordLine];
  char* out = writeMonthDayYear(text, record.date);
  for (const RecordNumberField& field : kRecordNumberFields) {
    out = writeText(out, field.gapBefore);
    out = writeFixed(out, record.*field.value, field.width, field.precision);
  }
  line->append(text, out);
}

std::string formatRecordLine(const GasDataRecord& record) {
  std::string line;
  appendRecordLine(&line, record);
  return line;
}

}  // namespace tambro
