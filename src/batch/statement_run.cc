#include "batch/statement_run.h"

#include <optional>
#include <string_view>

#include "batch/statement_records.h"
#include "csv/line_message.h"
#include "csv/told_output.h"
#include "report/statement_layout.h"
#include "system/text_file_reader.h"
#include "text/printable_text.h"

namespace tambro {
namespace {

constexpr std::string_view kOutputName = "standard output";

// The statement's output and messages; after a write to the output fails,
// nothing more is written there.
class StatementWriter {
 public:
  explicit StatementWriter(const StatementStreams& streams)
      : streams_(streams),
        output_(streams.output, kOutputName, streams.messages) {}

  void write(std::string_view bytes) { output_.write(bytes); }

  // "tambro: NAME: REASON" on a line of its own.
  void tell(std::string_view name, std::string_view reason) {
    tellLine(nameMessage(name, reason));
  }
  // A whole message line, as lineMessage makes one.
  void tellLine(const std::string& line) {
    messages_ = true;
    streams_.messages.write(line);
  }

  // A name in a message, safe on a terminal.
  std::string shown(std::string_view name) const {
    return shownInMessage(name, streams_.messagesAreTerminal
                                    ? std::optional(streams_.characterSet)
                                    : std::nullopt);
  }

  bool outputFailed() const { return !output_.status(); }
  // A message was written, of the files or of the output.
  bool told() const { return messages_ || outputFailed(); }

 private:
  const StatementStreams& streams_;
  ToldOutput output_;
  bool messages_ = false;
};

// The month's figures of one open file, or none when it is no gas data
// file; its lines that do not count are told of as they come.
std::optional<StatementFigures> readFigures(ReadOnlyFile& file,
                                            StatementMonth month,
                                            const std::string& shownName,
                                            StatementWriter& writer,
                                            StatementHeader* header) {
  TextReader reader(file);
  StatementRecords records(reader);
  *header = records.readHeader();
  if (!header->columnHeaderFound) {
    writer.tell(shownName, "not a gas data file");
    return std::nullopt;
  }
  MonthTally tally(month);
  for (StatementItem item = records.next();
       item.kind != StatementItem::Kind::End; item = records.next()) {
    if (item.kind == StatementItem::Kind::NotARecord) {
      writer.tellLine(lineMessage(shownName, item.lineNumber, "not a record"));
      continue;
    }
    if (tally.add(item.date, item.flowRateMcfd) == TallyTake::NotADate)
      writer.tellLine(lineMessage(shownName, item.lineNumber, "not a date"));
  }
  return tally.figures();
}

}  // namespace

bool runStatement(const StatementRequest& request,
                  const StatementStreams& streams) {
  const bool text = request.format == StatementFormat::Text;
  const std::optional<CharacterSet> csvTerminal =
      streams.outputIsTerminal ? std::optional(streams.characterSet)
                               : std::nullopt;
  StatementWriter writer(streams);
  writer.write(text ? statementTextHeading(request.month)
                    : statementCsvHeader());
  StatementTotal total;
  for (const std::string_view name : request.files) {
    const std::string path(name);
    if (writer.outputFailed()) break;
    const std::string shownName = writer.shown(path);
    ReadOnlyFile file;
    if (const Status opened = file.openNamedInput(path); !opened) {
      writer.tell(shownName, opened.failure().reason);
      continue;
    }
    StatementHeader header;
    const std::optional<StatementFigures> figures =
        readFigures(file, request.month, shownName, writer, &header);
    if (!figures) continue;
    const StatementWell well{path, header.operatorName, header.wellName};
    total.add(*figures);
    writer.write(
        text ? statementTextLine(well, *figures, streams.characterSet)
             : statementCsvRow(well, request.month, *figures, csvTerminal));
  }
  if (text) writer.write(statementTextTotal(total));
  return !writer.told();
}

}  // namespace tambro
