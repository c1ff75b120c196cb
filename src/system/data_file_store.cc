#include "system/data_file_store.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "system/posix_io.h"
#include "system/signal_guard.h"

namespace tambro {
namespace {

// A new data file is built under this name beside its final name, so that
// linking it into place never crosses a filesystem.
constexpr char kTemporaryPattern[] = ".tambro-XXXXXX";

// The folder part of a path with its closing slash; empty for a bare name.
std::string directoryOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The mode that a plain create gives a file: 0666 less the umask.
mode_t plainCreateMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

// A new name is durable only once its folder is.
void syncDirectoryOf(const std::string& path) {
  const std::string directory = directoryOf(path);
  const char* name = directory.empty() ? "." : directory.c_str();
  FileDescriptor fd(open(name, O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.isOpen()) fsync(fd.get());
}

// Cooperating stores wait for each other here. Where locks are not
// supported (some network shares) the store goes on unlocked; the length
// check of the undo still keeps other writers' lines whole.
void lockExclusively(int fd) {
  while (flock(fd, LOCK_EX) != 0 && errno == EINTR) {
  }
}

enum class AppendOpen { Opened, Missing, Refused };

// Opens an existing regular file for appending; a FIFO without a reader is
// refused at once, and no file is created.
AppendOpen openForAppend(const std::string& path, FileDescriptor* fd) {
  int error = 0;
  if (openRegularFile(path, O_WRONLY | O_APPEND, fd, &error))
    return AppendOpen::Opened;
  return error == ENOENT ? AppendOpen::Missing : AppendOpen::Refused;
}

// Cuts away the part of a line that a short write left at the end, but only
// when the file has exactly the length that this write gave it: bytes that
// another program added meanwhile are never cut.
void undoShortAppend(int fd, off_t lengthBefore, ssize_t written) {
  struct stat status;
  if (fstat(fd, &status) != 0) return;
  if (status.st_size != lengthBefore + written) return;
  if (ftruncate(fd, lengthBefore) == 0) fsync(fd);
}

// One write, so that lines of stores running at once never interleave.
StoreOutcome appendLine(int fd, std::string_view line) {
  lockExclusively(fd);
  struct stat before;
  if (fstat(fd, &before) != 0) return StoreOutcome::NotStored;
  ssize_t written;
  do {
    written = write(fd, line.data(), line.size());
  } while (written < 0 && errno == EINTR);
  if (written == static_cast<ssize_t>(line.size())) {
    fsync(fd);
    return StoreOutcome::Appended;
  }
  if (written > 0) undoShortAppend(fd, before.st_size, written);
  return StoreOutcome::NotStored;
}

StoreOutcome appendToExisting(const std::string& path, std::string_view line) {
  FileDescriptor fd;
  if (openForAppend(path, &fd) != AppendOpen::Opened)
    return StoreOutcome::NotStored;
  return appendLine(fd.get(), line);
}

// Creates the file that is about to be filled and registers it for removal
// should a signal end the program before it is whole.
// Gives the open's errno back on failure.
FileDescriptor createGuarded(const std::string& path, int flags, mode_t mode) {
  FileDescriptor fd;
  int error;
  {
    EndingSignalsHeld held;
    fd.reset(open(path.c_str(), flags, mode));
    error = errno;
    if (fd.isOpen()) guardTemporaryFile(path.c_str());
  }
  errno = error;
  return fd;
}

FileDescriptor makeGuardedTemporary(std::string* pattern) {
  EndingSignalsHeld held;
  FileDescriptor fd(mkostemp(pattern->data(), O_CLOEXEC));
  if (fd.isOpen()) guardTemporaryFile(pattern->c_str());
  return fd;
}

void removeGuarded(const std::string& path) {
  unlink(path.c_str());
  releaseTemporaryFile();
}

// The errors of a filesystem that has no hard links (FAT, exFAT, many
// network shares).
bool linksUnsupported(int error) {
  return error == EPERM || error == EOPNOTSUPP || error == ENOTSUP ||
         error == ENOSYS || error == EXDEV;
}

// For filesystems without links: exclusive creation and one write. A file
// that this call made and could not fill is taken away again.
StoreOutcome createExclusively(const std::string& path,
                               std::string_view contents,
                               std::string_view line) {
  FileDescriptor fd = createGuarded(
      path, O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666);
  if (!fd.isOpen()) {
    if (errno == EEXIST) return appendToExisting(path, line);
    return StoreOutcome::NotStored;
  }
  lockExclusively(fd.get());
  if (!writeAll(fd.get(), contents) || fsync(fd.get()) != 0) {
    removeGuarded(path);
    return StoreOutcome::NotStored;
  }
  releaseTemporaryFile();
  syncDirectoryOf(path);
  return StoreOutcome::Created;
}

// The new file is made whole under a temporary name and then linked into
// place, so that no one ever sees it without its head. If another store
// linked the name first, the line goes to the end of that file.
StoreOutcome createWhole(const std::string& path, std::string_view head,
                         std::string_view line) {
  std::string contents(head);
  contents += line;
  std::string temporary = directoryOf(path) + kTemporaryPattern;
  FileDescriptor fd = makeGuardedTemporary(&temporary);
  if (!fd.isOpen()) return createExclusively(path, contents, line);
  // A mode that cannot be set (FAT mounts may refuse it) costs no record.
  fchmod(fd.get(), plainCreateMode());
  const bool whole = writeAll(fd.get(), contents) && fsync(fd.get()) == 0;
  fd.reset();
  if (!whole) {
    removeGuarded(temporary);
    return StoreOutcome::NotStored;
  }
  const int linked = link(temporary.c_str(), path.c_str());
  const int linkError = errno;
  removeGuarded(temporary);
  if (linked == 0) {
    syncDirectoryOf(path);
    return StoreOutcome::Created;
  }
  if (linkError == EEXIST) return appendToExisting(path, line);
  if (linksUnsupported(linkError))
    return createExclusively(path, contents, line);
  return StoreOutcome::NotStored;
}

}  // namespace

StoreOutcome storeLine(const std::string& path, std::string_view newFileHead,
                       std::string_view line) {
  if (!isUsablePath(path)) return StoreOutcome::NotStored;
  // Appending is tried first, and without creating: a file that exists but
  // cannot be read must still only grow, never be made anew.
  FileDescriptor fd;
  switch (openForAppend(path, &fd)) {
    case AppendOpen::Opened:
      return appendLine(fd.get(), line);
    case AppendOpen::Refused:
      return StoreOutcome::NotStored;
    case AppendOpen::Missing:
      break;
  }
  return createWhole(path, newFileHead, line);
}

}  // namespace tambro
