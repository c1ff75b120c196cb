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

// Whether `name` is one that mkstemp makes from `pattern`: the same length,
// the same text, and a letter or digit wherever the pattern's closing X's
// stand.
bool madeFromPattern(std::string_view name, std::string_view pattern) {
  if (name.size() != pattern.size()) return false;
  const std::size_t fixed = pattern.find_last_not_of('X') + 1;
  if (name.substr(0, fixed) != pattern.substr(0, fixed)) return false;
  for (const char c : name.substr(fixed))
    if (!std::isalnum(static_cast<unsigned char>(c))) return false;
  return true;
}

}  // namespace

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

void FolderLock::removeLeftTemporaries(const std::string& pattern) const {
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
    if (madeFromPattern(entry->d_name, pattern))
      left.emplace_back(entry->d_name);
  closedir(listing);
  for (const std::string& name : left) {
    struct stat status;
    if (fstatat(fd_.get(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISREG(status.st_mode))
      unlinkat(fd_.get(), name.c_str(), 0);
  }
}

}  // namespace tambro
