#include "system/folder_lock.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <string_view>
#include <vector>

namespace tambro {
namespace {

// Whether `name` in the folder `folder` is a regular file, empty or one
// that `isOwnFile` takes by its first `lookLength` bytes. Looked at before
// it is opened, and opened without following a link or blocking, so that
// no FIFO or device is ever opened.
bool isLeftByHolder(int folder, const char* name, std::size_t lookLength,
                    bool (*isOwnFile)(std::string_view)) {
  struct stat named;
  if (fstatat(folder, name, &named, AT_SYMLINK_NOFOLLOW) != 0 ||
      !S_ISREG(named.st_mode))
    return false;
  const FileDescriptor fd(openat(
      folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!fd.isOpen()) return false;
  struct stat status;
  if (fstat(fd.get(), &status) != 0 || !S_ISREG(status.st_mode)) return false;
  if (status.st_size == 0) return true;
  if (isOwnFile == nullptr) return false;
  std::string beginning(lookLength, '\0');
  std::size_t count = 0;
  while (count < beginning.size()) {
    const ssize_t n =
        pread(fd.get(), beginning.data() + count, beginning.size() - count,
              static_cast<off_t>(count));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) break;
    count += static_cast<std::size_t>(n);
  }
  beginning.resize(count);
  return isOwnFile(beginning);
}

}  // namespace

bool isMadeFromPattern(std::string_view name, std::string_view pattern) {
  if (name.size() != pattern.size()) return false;
  const std::size_t fixed = pattern.find_last_not_of('X') + 1;
  if (name.substr(0, fixed) != pattern.substr(0, fixed)) return false;
  for (const char c : name.substr(fixed))
    if (!std::isalnum(static_cast<unsigned char>(c))) return false;
  return true;
}

FolderLock::FolderLock(const std::string& folder)
    : fd_(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
  if (!fd_.isOpen()) {
    failedCall_ = "open";
    error_ = errno;
    return;
  }
  while (flock(fd_.get(), LOCK_EX) != 0) {
    if (errno == EINTR) continue;
    failedCall_ = "flock";
    error_ = errno;
    fd_.reset();
    return;
  }
}

void FolderLock::removeLeftTemporaries(
    const std::string& pattern, std::size_t lookLength,
    bool (*isOwnFile)(std::string_view beginning)) const {
  if (!held()) return;
  // A descriptor of its own: the listing moves its offset and closes it.
  const int copy = fcntl(fd_.get(), F_DUPFD_CLOEXEC, 0);
  if (copy < 0) return;
  DIR* listing = fdopendir(copy);
  if (listing == nullptr) {
    close(copy);
    return;
  }
  std::vector<std::string> left;
  while (const dirent* entry = readdir(listing))
    if (isMadeFromPattern(entry->d_name, pattern))
      left.emplace_back(entry->d_name);
  closedir(listing);
  for (const std::string& name : left)
    if (isLeftByHolder(fd_.get(), name.c_str(), lookLength, isOwnFile))
      unlinkat(fd_.get(), name.c_str(), 0);
}

}  // namespace tambro
