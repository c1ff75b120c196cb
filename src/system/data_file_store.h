// Storing one line into a gas data file without ever damaging what the file
// already holds. An existing file only ever grows by whole lines, each added
// under an advisory lock and made durable before the call returns; a new
// file appears under its name whole (its head and first line) or not at
// all. Names that are not regular files are never opened, so a directory, a
// FIFO or a device stores nothing and never blocks. When the line is not
// stored, the result says why.
#ifndef TAMBRO_SYSTEM_DATA_FILE_STORE_H_
#define TAMBRO_SYSTEM_DATA_FILE_STORE_H_

#include <string>
#include <string_view>

#include "system/system_failure.h"

namespace tambro {

enum class StoreOutcome {
  Appended,  // the line was added to the end of a file that had lines
  Created,   // the file was new or empty and got the head and the line
  NotStored  // nothing changed anywhere
};

struct StoreResult {
  StoreOutcome outcome = StoreOutcome::NotStored;
  // Why nothing was stored: the call that failed, or the refusal of a name
  // that is not a regular file or of a file the format would not read the
  // line from. Its reason is empty when the line was stored.
  SystemFailure failure;

  bool stored() const { return outcome != StoreOutcome::NotStored; }
};

// What a store asks of the format of a file before it appends to it:
// whether a reader of that format would still find the appended line. It
// is shown `beginning`, the file as the append will leave it up to where
// the line starts (its line-end and end-mark repairs made), or only the
// file's first kFormatLookLength bytes when the file is longer. When it
// says no, the file is left as it was and `refusal` is the reason given.
struct FormatCheck {
  bool (*findsLineAfter)(std::string_view beginning) = nullptr;
  const char* refusal = "";
};
inline constexpr std::size_t kFormatLookLength = 512;

// Appends `line` to the regular file `path`, or, when no file of that name
// exists or it is empty, gives it `newFileHead` followed by `line`. Both
// texts are written as given (their line ends included). Before appending,
// the file's last bytes are looked at where the file can be read: a last
// line without its line end gets CR LF (or LF after a lone CR) first, and a
// closing end-of-file mark (1Ah) is replaced by the line; and the file's
// beginning must pass `check`, when one is given. A file that can be
// appended to but not read is appended to without looking. A name that is
// empty or holds a NUL byte is one that cannot be opened.
StoreResult storeLine(const std::string& path, std::string_view newFileHead,
                      std::string_view line, const FormatCheck& check = {});

}  // namespace tambro

#endif  // TAMBRO_SYSTEM_DATA_FILE_STORE_H_
