/*
 * Builds CSV text by appending to a string the caller owns, leaving what it already holds in
 * place. Rows are put together from single fields, and each field passes one check that decides
 * between a plain copy and a quoted one.
 */
#include "csv/csv_writer.h"

#include "text/printable_text.h"

namespace tambro {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool needsQuotes(std::string_view field, FieldPlace place) {
  for (const char c : field)
    if (c == ',' || c == '"' || c == '\r' || c == '\n') return true;
  return place == FieldPlace::TextStart && field.starts_with(kByteOrderMark);
}

}  // namespace

void appendCsvField(std::string_view field, std::string* out,
                    FieldPlace place) {
  if (!needsQuotes(field, place)) {
    *out += field;
    return;
  }
  *out += '"';
  // Each pass copies up to and including a quote, then adds a second: a"b goes out as a"" and the
  // b is left for after the loop.
  for (;;) {
    const std::size_t quote = field.find('"');
    if (quote == std::string_view::npos) break;
    out->append(field.substr(0, quote + 1));
    *out += '"';
    field.remove_prefix(quote + 1);
  }
  *out += field;
  *out += '"';
}

void appendShownCsvField(std::string_view field,
                         std::optional<CharacterSet> terminal, std::string* out,
                         FieldPlace place) {
  // Quoting comes last, so it is decided on the text as shown.
  if (terminal)
    appendCsvField(printableText(field, *terminal, LineEnds::Mark), out, place);
  else
    appendCsvField(field, out, place);
}

void appendCsvRow(std::span<const std::string_view> fields, std::string* out,
                  FieldPlace place) {
  if (fields.size() == 1 && fields[0].empty()) {
    *out += "\"\"";
  } else {
    for (std::size_t i = 0; i < fields.size(); ++i) {
      if (i > 0) *out += ',';
      appendCsvField(fields[i], out, i == 0 ? place : FieldPlace::Within);
    }
  }
  *out += kCsvRowEnd;
}

}  // namespace tambro
