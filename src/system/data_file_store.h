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

namespace tambro {

enum class StoreOutcome {
  Appended,  // the line was added to the end of a file that had lines
  Created,   // the file was new or empty and got the head and the line
  NotStored  // nothing changed anywhere
};

struct StoreResult {
  StoreOutcome outcome = StoreOutcome::NotStored;
  // Why nothing was stored, in words for the user: the C library's text for
  // the error of the call that failed, or "Not a regular file". Empty when
  // the line was stored.
  std::string reason;

  bool stored() const { return outcome != StoreOutcome::NotStored; }
};

// Appends `line` to the regular file `path`, or, when no file of that name
// exists or it is empty, gives it `newFileHead` followed by `line`. Both
// texts are written as given (their line ends included). Before appending,
// the file's last bytes are looked at where the file can be read: a last
// line without its line end gets CR LF (or LF after a lone CR) first, and a
// closing end-of-file mark (1Ah) is replaced by the line. A name that is
// empty or holds a NUL byte is one that cannot be opened.
StoreResult storeLine(const std::string& path, std::string_view newFileHead,
                      std::string_view line);

}  // namespace tambro

#endif  // TAMBRO_SYSTEM_DATA_FILE_STORE_H_
