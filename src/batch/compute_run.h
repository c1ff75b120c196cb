// The run of `tambro --compute`: a CSV file of readings read a row at a
// time, each row computed on its own and written with its factors, flow and
// volume as CSV, in input order, under a header row; each refused row told
// on the message stream by its line instead, and the run goes on. Memory
// stays the same whatever the number of rows, with --store too.
#ifndef TAMBRO_BATCH_COMPUTE_RUN_H_
#define TAMBRO_BATCH_COMPUTE_RUN_H_

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "batch/fpv_method.h"
#include "calendar/calendar_date.h"
#include "system/byte_sink.h"
#include "system/text_file_reader.h"
#include "text/character_set.h"

namespace tambro {

struct ComputeRequest {
  std::string path;                    // "-": standard input
  bool store = false;                  // each row into its `file` too
  std::optional<double> basePressure;  // of rows when there is no base_psia
  CalendarDate date;                   // of rows without their own
  FpvMethod* fpvMethod = nullptr;      // none: the gravity correlation's
  // Threads that may compute rows at once: 1 computes each row in turn.
  std::size_t threads = 1;
};

// Where the run writes. Text from the file reaches a terminal only made
// safe by the rule for header lines; into a file or a pipe it stays byte
// for byte.
struct ComputeStreams {
  ByteSink& output;
  std::string_view outputName;  // for a message when the output fails
  ByteSink& messages;
  std::optional<CharacterSet> outputTerminal;
  std::optional<CharacterSet> messagesTerminal;
};

// True when every row was computed (and stored) and written out.
[[nodiscard]] bool runCompute(const ComputeRequest& request,
                              const ComputeStreams& streams);

// The same over bytes already open, named `name` in messages.
[[nodiscard]] bool computeRows(ByteSource& input, std::string_view name,
                               const ComputeRequest& request,
                               const ComputeStreams& streams);

}  // namespace tambro

#endif  // TAMBRO_BATCH_COMPUTE_RUN_H_
