#include "datafile/gas_data_file_format.h"

#include <cstring>
#include <string_view>

#include "calendar/date_text.h"
#include "numbers/fixed_point_text.h"
#include "system/text_file_reader.h"

namespace tambro {

namespace {

// The gaps between the fields are short runs of spaces: each goes in one
// fixed-size store, and the field after it overwrites what is past it.
constexpr char kGapSpaces[] = "        ";
constexpr std::size_t kLongestGap = sizeof kGapSpaces - 1;
static_assert(
    [] {
      for (const RecordNumberField& field : kRecordNumberFields) {
        if (field.gapBefore.size() > kLongestGap ||
            field.gapBefore.find_first_not_of(' ') != std::string_view::npos)
          return false;
      }
      return true;
    }(),
    "every gap of a record line is a run of at most 8 spaces");

char* writeGap(char* out, std::string_view gap) {
  std::memcpy(out, kGapSpaces, kLongestGap);
  return out + gap.size();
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
    out = writeGap(out, field.gapBefore);
    out = writeFixed(out, record.*field.value, field.width, field.precision);
  }
  line->append(text, out);
}

TailRepair repairRecordTail(std::string_view lastBytes) {
  TailRepair repair;
  if (!lastBytes.empty() && lastBytes.back() == kEndOfFileMark) {
    repair.replaced = 1;
    lastBytes.remove_suffix(1);
  }
  if (lastBytes.empty()) return repair;
  const char last = lastBytes.back();
  if (last == kLineEnd.back()) return repair;
  // A lone CR is a line end begun: it gets the rest of one.
  repair.before = last == kLineEnd.front() ? kLineEnd.substr(1) : kLineEnd;
  return repair;
}

std::string formatRecordLine(const GasDataRecord& record) {
  std::string line;
  appendRecordLine(&line, record);
  return line;
}

}  // namespace tambro
