// An advisory lock on a folder (flock on the folder's own descriptor), for
// programs that make files in it under temporary names and must not move
// two of them onto one name; and, under that lock, the removal of the
// temporaries that killed holders of it left behind.
#ifndef TAMBRO_SYSTEM_FOLDER_LOCK_H_
#define TAMBRO_SYSTEM_FOLDER_LOCK_H_

#include <cstddef>
#include <string>
#include <string_view>

#include "system/posix_io.h"

namespace tambro {

// Whether `name` is one that mkstemp makes from `pattern`, a template such
// as ".tambro-XXXXXX": the same length, the same text, and a letter or
// digit wherever the pattern's closing X's stand.
bool isMadeFromPattern(std::string_view name, std::string_view pattern);

class FolderLock {
 public:
  // Waits for the lock on `folder`. Where it cannot be had (a folder that
  // may be written but not read cannot be opened; a filesystem without
  // locks says ENOLCK), the object holds nothing and says why.
  explicit FolderLock(const std::string& folder);

  bool held() const { return failedCall_ == nullptr; }
  // The call that kept the lock from being taken, and its errno.
  const char* failedCall() const { return failedCall_; }
  int error() const { return error_; }

  // Removes the regular files named by `pattern` (isMadeFromPattern) that
  // are empty or whose first `lookLength` bytes `isOwnFile` (when there is
  // one) takes for the kind of file the holders make: a file of someone
  // else's under such a name stays. Only meant where every program making
  // such files holds this lock from their creation to their renaming or
  // removal, so that any found now belongs to no one. Does nothing unless
  // the lock is held.
  void removeLeftTemporaries(
      const std::string& pattern, std::size_t lookLength,
      bool (*isOwnFile)(std::string_view beginning)) const;

 private:
  FileDescriptor fd_;
  const char* failedCall_ = nullptr;
  int error_ = 0;
};

}  // namespace tambro

#endif  // TAMBRO_SYSTEM_FOLDER_LOCK_H_
