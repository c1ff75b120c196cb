// Storing one line into a gas data file without ever damaging what the file
// already holds. An existing file only ever grows by whole lines, each added
// with one write under an advisory lock and made durable before the call
// returns; a new file appears under its name whole (its head and first
// line) or not at all. Names that are not regular files are never opened
// for good, so a directory, a FIFO or a device stores nothing and never
// blocks.
#ifndef TAMBRO_SYSTEM_DATA_FILE_STORE_H_
#define TAMBRO_SYSTEM_DATA_FILE_STORE_H_

#include <string>
#include <string_view>

namespace tambro {

enum class StoreOutcome {
  Appended,  // the line was added to the end of an existing file
  Created,   // a new file was made of the head and the line
  NotStored  // nothing changed anywhere
};

// Appends `line` to the regular file `path`, or, when no file of that name
// exists, creates it holding `newFileHead` followed by `line`. Both texts
// are written as given (their line ends included). A name that is empty or
// holds a NUL byte is one that cannot be opened.
StoreOutcome storeLine(const std::string& path, std::string_view newFileHead,
                       std::string_view line);

}  // namespace tambro

#endif  // TAMBRO_SYSTEM_DATA_FILE_STORE_H_
