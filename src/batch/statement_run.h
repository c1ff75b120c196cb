// The month's statement run from the command line: each gas data file read
// once, in the order given, one line (or CSV row) of its month's figures
// written as soon as it is read, then a total; word of every file or line
// that could not be taken goes to the messages, and the run goes on.
#ifndef TAMBRO_BATCH_STATEMENT_RUN_H_
#define TAMBRO_BATCH_STATEMENT_RUN_H_

#include <string>
#include <string_view>
#include <vector>

#include "report/statement_figures.h"
#include "system/byte_sink.h"
#include "text/character_set.h"

namespace tambro {

enum class StatementFormat { Text, Csv };

struct StatementRequest {
  StatementMonth month;
  StatementFormat format = StatementFormat::Text;
  // "-" for standard input. The names stay the caller's, as the command
  // line's arguments do, so that a thousand files cost no copies.
  std::vector<std::string_view> files;
};

// Where the statement goes. The text statement always shows names by the
// rule for text from a file, in `characterSet`; the CSV and the messages
// do so only towards a terminal.
struct StatementStreams {
  ByteSink& output;
  ByteSink& messages;
  CharacterSet characterSet = CharacterSet::Utf8;
  bool outputIsTerminal = false;
  bool messagesAreTerminal = false;
};

// True when every file was read whole as a gas data file, every line of
// it a record of a real day, and all the statement reached the output.
[[nodiscard]] bool runStatement(const StatementRequest& request,
                                const StatementStreams& streams);

}  // namespace tambro

#endif  // TAMBRO_BATCH_STATEMENT_RUN_H_
