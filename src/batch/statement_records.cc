#include "batch/statement_records.h"

#include <charconv>
#include <string_view>

#include "datafile/gas_data_file_format.h"

namespace tambro {
namespace {

std::string withoutLineEnd(std::string line) {
  if (!line.empty() && line.back() == '\n') line.pop_back();
  return line;
}

bool isSpaceOrTab(int c) { return c == ' ' || c == '\t'; }

// The header field holds at most the column header's length of line 3;
// what the line holds beyond it must be spaces and tabs too.
bool isColumnHeaderLine(std::string_view field, TextReader& reader) {
  const bool lineEnded = !field.empty() && field.back() == '\n';
  if (lineEnded) field.remove_suffix(1);
  while (!field.empty() && isSpaceOrTab(field.back())) field.remove_suffix(1);
  if (field != kColumnHeader) return false;
  if (lineEnded) return true;
  while (isSpaceOrTab(reader.peek())) reader.get();
  return reader.peek() == '\n' || reader.peek() == TextReader::kEnd;
}

// A stored line's flow rate is "%6.0f"'s text of at most 15 digits.
double flowRateOfText(std::string_view text) {
  double value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

constexpr std::size_t kFlowRateField = std::size(kRecordNumberFields) - 1;
static_assert(kRecordNumberFields[kFlowRateField].value ==
              &GasDataRecord::flowRate);

}  // namespace

StatementHeader readStatementHeader(TextReader& reader) {
  std::string operatorName, wellName, columnHeaderText;
  readHeaderLines(reader, &operatorName, &wellName, &columnHeaderText);
  StatementHeader header;
  header.operatorName = withoutLineEnd(std::move(operatorName));
  header.wellName = withoutLineEnd(std::move(wellName));
  header.columnHeaderFound = isColumnHeaderLine(columnHeaderText, reader);
  return header;
}

StatementItem StatementRecords::next() {
  StatementItem item;
  switch (readExportedRecordStep(reader_, &exported_, &item.lineNumber)) {
    case RecordStep::Record:
      item.kind = StatementItem::Kind::Record;
      item.date = exported_.record.date;
      item.flowRateMcfd = exported_.textsGiven
                              ? flowRateOfText(exported_.texts[kFlowRateField])
                              : exported_.record.flowRate;
      break;
    case RecordStep::NotARecord:
      item.kind = StatementItem::Kind::NotARecord;
      break;
    case RecordStep::End:
      item.kind = StatementItem::Kind::End;
      break;
  }
  return item;
}

}  // namespace tambro
