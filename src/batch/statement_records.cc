/*
 * Turns what the gas data file reader finds into the statement's header and items. Header and
 * records come from one stream through one reader, so readHeader has to run before next. Each item
 * is a record, a line that is none, or the end.
 */
#include "batch/statement_records.h"

#include <charconv>
#include <string_view>

#include "datafile/gas_data_file_format.h"

namespace tambro {
namespace {

// A stored line's flow rate is "%6.0f"'s text of at most 15 digits.
double flowRateOfText(std::string_view text) {
  // std::from_chars skips no leading spaces and ignores the locale; text that does not start with
  // a number leaves the 0.
  double value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

constexpr std::size_t kFlowRateField = std::size(kRecordNumberFields) - 1;
static_assert(kRecordNumberFields[kFlowRateField].value ==
              &GasDataRecord::flowRate);

}  // namespace

StatementHeader StatementRecords::readHeader() {
  std::string operatorName, wellName, columnHeaderText;
  reader_.readHeader(&operatorName, &wellName, &columnHeaderText);
  StatementHeader header;
  header.operatorName = withoutLineEnd(operatorName);
  header.wellName = withoutLineEnd(wellName);
  header.columnHeaderFound = isColumnHeaderLine(columnHeaderText, text_);
  return header;
}

StatementItem StatementRecords::next() {
  StatementItem item;
  // The item's default kind is End, with line number 0.
  if (!reader_.next()) return item;
  item.lineNumber = reader_.lineNumber();
  if (!reader_.isRecord()) {
    item.kind = StatementItem::Kind::NotARecord;
    return item;
  }
  item.kind = StatementItem::Kind::Record;
  item.date = reader_.date();
  item.flowRateMcfd =
      reader_.isFormatted()
          ? flowRateOfText(reader_.numberTexts()[kFlowRateField])
          : reader_.values().flowRate;
  return item;
}

}  // namespace tambro
