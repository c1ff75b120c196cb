// An advisory lock on a folder (flock on the folder's own descriptor), for
// programs that make files in it under temporary names and must not move
// two of them onto one name; and, under that lock, the removal of the
// temporaries that killed holders of it left behind.
#ifndef TAMBRO_SYSTEM_FOLDER_LOCK_H_
#define TAMBRO_SYSTEM_FOLDER_LOCK_H_

#include <string>

#include "system/posix_io.h"

namespace tambro {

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

  // Removes the regular files named by `pattern`, a mkstemp template such
  // as ".tambro-XXXXXX": its text with the X's as letters or digits. Only
  // meant where every program making such files holds this lock from
  // their creation to their renaming or removal, so that any found now
  // belongs to no one. Does nothing unless the lock is held.
  void removeLeftTemporaries(const std::string& pattern) const;

 private:
  FileDescriptor fd_;
  const char* failedCall_ = nullptr;
  int error_ = 0;
};

}  // namespace tambro

#endif  // TAMBRO_SYSTEM_FOLDER_LOCK_H_
