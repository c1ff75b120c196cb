// Storing one line into a data file without ever damaging what the file
// already holds. An existing file only ever grows by whole lines, each added
// under an advisory lock and made durable before the call returns; a new
// file appears under its name whole (its head and first line) or not at
// all. Names that are not regular files are never opened, so a directory, a
// FIFO or a device stores nothing and never blocks. When the line is not
// stored, the result says why. What goes before the line at a file's end,
// and whether a reader would still find it there, is the file format's to
// say (AppendRules); the store knows files, not records.
#ifndef TAMBRO_SYSTEM_DATA_FILE_STORE_H_
#define TAMBRO_SYSTEM_DATA_FILE_STORE_H_

#include <cstddef>
#include <string>
#include <string_view>

#include "system/result.h"

namespace tambro {

// How a stored line went in. When it did not, nothing changed anywhere and
// the failure is the call that failed, or the refusal of a name that is not
// a regular file or of a file the format would not read the line from.
enum class StoreOutcome {
  Appended,  // the line was added to the end of a file that had lines
  Created,   // the file was new or empty and got the head and the line
};

// How a file's end is mended before a line joins it: how many of its last
// bytes the addition writes over (a closing mark, say), and what goes in
// front of the line (the line end that the last line lacks).
struct TailRepair {
  std::size_t replaced = 0;
  std::string_view before;
};

// What the format of a file asks of a store that adds a line to a file
// that already holds bytes. `repairTail` is shown the file's last bytes, at
// most `tailLength` of them; where its repair leaves nothing before the
// line, the file gets the new file's head as an empty file does. Then
// `refusalFor`, when there is one, says why the line must not join the
// file (null when it may): it is shown `beginning`, the file as the append
// will leave it up to where the line starts (the repair made), or only the
// file's first kFormatLookLength bytes when the file is longer. A refused
// file is left as it was, with that reason. `isFormatFile`, when there is
// one, tells by the same first bytes a file of the format: a temporary
// that a killed store left is removed only when it is empty or one. The
// default rules append as is, without looking.
struct AppendRules {
  std::size_t tailLength = 0;
  TailRepair (*repairTail)(std::string_view lastBytes) = nullptr;
  const char* (*refusalFor)(std::string_view beginning) = nullptr;
  bool (*isFormatFile)(std::string_view beginning) = nullptr;
};
inline constexpr std::size_t kFormatLookLength = 512;

inline constexpr char kTemporaryNameKept[] =
    "That name is kept for TAMBRO's temporary files";

// Appends `line` to the regular file `path`, or, when no file of that name
// exists or it is empty, gives it `newFileHead` followed by `line`. Both
// texts are written as given (their line ends included). Before appending,
// the file's end is mended and its beginning checked by `rules`; a file
// that can be written but not read is refused with the reason it cannot
// be read, since a line must never join an end nobody looked at. A name
// that is empty or holds a NUL byte is one that cannot be opened, and a
// name of the store's own temporaries (".tambro-" and six letters or
// digits, in any folder) is refused with kTemporaryNameKept: a file under
// it would be taken for one left by a killed store.
[[nodiscard]] Result<StoreOutcome> storeLine(const std::string& path,
                                             std::string_view newFileHead,
                                             std::string_view line,
                                             const AppendRules& rules = {});

}  // namespace tambro

#endif  // TAMBRO_SYSTEM_DATA_FILE_STORE_H_
