#include "system/data_file_store.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

#include "system/folder_lock.h"
#include "system/posix_io.h"
#include "system/signal_guard.h"

namespace tambro {
namespace {

// Where the folder cannot make unnamed files, a new data file is built
// under this name beside its final name, so that naming it never crosses a
// filesystem.
constexpr char kTemporaryPattern[] = ".tambro-XXXXXX";

// What one store writes: the head a new file starts with, the line, and
// what the file's format asks of a file before the line joins it.
struct StoreRequest {
  std::string_view head;
  std::string_view line;
  const AppendRules& rules;

  std::string newFile() const { return std::string(head) + std::string(line); }
};

// The call that failed and its errno; no call when all went well.
struct CallError {
  const char* call = nullptr;
  int error = 0;

  explicit operator bool() const { return call != nullptr; }
};

SystemFailure failure(const char* call, int error) {
  return callFailed(call, error);
}

SystemFailure failure(const CallError& error) {
  return failure(error.call, error.error);
}

SystemFailure notRegularFile(const char* call) {
  return refusedBecause(call, kNotRegularFile);
}

// The folder part of a path with its closing slash; empty for a bare name.
std::string directoryOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The last part of a path, the name of the file in its folder.
std::string_view fileNameOf(const std::string& path) {
  return std::string_view(path).substr(directoryOf(path).size());
}

std::string openableDirectoryOf(const std::string& path) {
  const std::string directory = directoryOf(path);
  return directory.empty() ? std::string(".") : directory;
}

// The mode that a plain create gives a file: 0666 less the umask.
mode_t plainCreateMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

// Errors of a folder that cannot be synced at all (a FUSE or network
// filesystem, a folder that may be written but not read): the name is then
// as durable as that filesystem makes it, and that is no failure.
bool syncNotPossible(int error) {
  return error == EACCES || error == EINVAL || error == EROFS ||
         error == EOPNOTSUPP || error == ENOSYS;
}

// A new name is durable only once its folder is.
CallError syncDirectoryOf(const std::string& path) {
  FileDescriptor fd(open(openableDirectoryOf(path).c_str(),
                         O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!fd.isOpen())
    return syncNotPossible(errno) ? CallError{} : CallError{"open", errno};
  if (fsync(fd.get()) != 0 && !syncNotPossible(errno)) return {"fsync", errno};
  return {};
}

[[nodiscard]] Result<StoreOutcome> createdAndSynced(const std::string& path) {
  if (const CallError error = syncDirectoryOf(path)) return failure(error);
  return StoreOutcome::Created;
}

// Cooperating stores wait for each other here. Where locks are not
// supported (some network shares) the store goes on unlocked; the length
// check of the undo still keeps other writers' lines whole.
void lockExclusively(int fd) {
  while (flock(fd, LOCK_EX) != 0 && errno == EINTR) {
  }
}

// Writes all of `bytes`, at `offset` or, when it is negative, at the end
// under O_APPEND. Counts what reached the file in `written`; gives the
// write that failed, if one did. A write that comes back short (a full
// disk, a file-size limit) is followed by one for the rest, whose error
// tells why.
CallError writeBytes(int fd, std::string_view bytes, off_t offset,
                     std::size_t* written) {
  const char* const call = offset < 0 ? "write" : "pwrite";
  *written = 0;
  while (*written < bytes.size()) {
    const std::string_view rest = bytes.substr(*written);
    const ssize_t n = offset < 0
                          ? write(fd, rest.data(), rest.size())
                          : pwrite(fd, rest.data(), rest.size(),
                                   offset + static_cast<off_t>(*written));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return {call, errno};
    if (n == 0) return {call, EIO};
    *written += static_cast<std::size_t>(n);
  }
  return {};
}

// Reads exactly `bytes->size()` bytes at `offset` into `bytes`, through
// short reads and interruptions. Gives the read that failed, if one did; a
// file that ends before them fails with EIO.
CallError readBytesAt(int fd, off_t offset, std::string* bytes) {
  std::size_t count = 0;
  while (count < bytes->size()) {
    const ssize_t n = pread(fd, bytes->data() + count, bytes->size() - count,
                            offset + static_cast<off_t>(count));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return {"pread", errno};
    if (n == 0) return {"pread", EIO};
    count += static_cast<std::size_t>(n);
  }
  return {};
}

// Where the line goes in a file of `length` bytes, and what is written
// there: the line, behind what the format's repair puts before it, or, in
// a file that holds nothing before its end, the head and the line.
struct Addition {
  off_t length = 0;      // the file's length under the lock
  off_t offset = 0;      // the end, or where the repair writes over it
  std::string replaced;  // the last bytes that the addition writes over
  std::string bytes;

  bool overTail() const { return !replaced.empty(); }
};

// Reads only the file's last few bytes (the rules' tailLength), so a store
// costs the same in a file of any size. Gives the read that failed, if one
// did.
CallError planAddition(int fd, off_t length, const StoreRequest& request,
                       Addition* plan) {
  plan->length = length;
  plan->offset = length;
  const AppendRules& rules = request.rules;
  if (length > 0 && rules.repairTail == nullptr) {
    // A format that asks for no repair: appended as it is.
    plan->bytes = request.line;
    return {};
  }
  std::string tail;
  TailRepair repair;
  if (length > 0) {
    tail.resize(std::min(rules.tailLength, static_cast<std::size_t>(length)));
    if (const CallError error =
            readBytesAt(fd, length - static_cast<off_t>(tail.size()), &tail))
      return error;
    repair = rules.repairTail(tail);
  }
  plan->offset = length - static_cast<off_t>(repair.replaced);
  plan->replaced = tail.substr(tail.size() - repair.replaced);
  if (plan->offset == 0) {
    plan->bytes = request.newFile();
  } else {
    plan->bytes = repair.before;
    plan->bytes += request.line;
  }
  return {};
}

// Takes back what a failed store added, but only while the file has
// exactly the length that this store gave it: bytes that another program
// added meanwhile are never cut. Bytes of the tail that were written over
// (a closing mark) come back first, so a reader stops where it did even if
// the cut never comes.
void undoAddition(int fd, const Addition& plan, std::size_t written) {
  if (written == 0) return;
  struct stat status;
  if (fstat(fd, &status) != 0) return;
  const off_t grownTo = plan.offset + static_cast<off_t>(written);
  if (status.st_size != (grownTo > plan.length ? grownTo : plan.length)) return;
  if (plan.overTail() &&
      pwrite(fd, plan.replaced.data(), plan.replaced.size(), plan.offset) !=
          static_cast<ssize_t>(plan.replaced.size()))
    return;
  if (ftruncate(fd, plan.length) == 0) fsync(fd);
}

// Reserves the blocks the addition will write, so that a full disk or a
// used-up quota refuses the store before its first byte instead of cutting
// the line short, where a kill before the undo would leave part of it.
// Where the filesystem cannot reserve (exfat-fuse), the write goes on
// unreserved as before. Never posix_fallocate: where the call is missing,
// its fallback writes zeros and grows the file.
CallError reserveSpace(int fd, const Addition& plan) {
  while (fallocate(fd, FALLOC_FL_KEEP_SIZE, plan.offset,
                   static_cast<off_t>(plan.bytes.size())) != 0) {
    if (errno == EINTR) continue;
    if (errno == EOPNOTSUPP || errno == ENOSYS) break;
    return {"fallocate", errno};
  }
  return {};
}

// Why the format would not have the line that `plan` adds to a file with
// lines, if it would not: reads at most the file's first kFormatLookLength
// bytes, never the whole of a long file. Gives the read that failed, if one
// did.
CallError checkFormat(int fd, const Addition& plan, std::string_view line,
                      const AppendRules& rules, const char** refusal) {
  *refusal = nullptr;
  if (rules.refusalFor == nullptr || plan.offset == 0) return {};
  const bool whole = plan.length <= static_cast<off_t>(kFormatLookLength);
  const std::size_t wanted =
      whole ? static_cast<std::size_t>(plan.offset) : kFormatLookLength;
  std::string beginning(wanted, '\0');
  if (const CallError error = readBytesAt(fd, 0, &beginning)) return error;
  // What the repair puts before the line.
  if (whole) beginning += plan.bytes.substr(0, plan.bytes.size() - line.size());
  *refusal = rules.refusalFor(beginning);
  return {};
}

// Adds the line to an open regular file under its lock: looks at the
// end, reserves the space, writes, makes it durable, and on any failure
// takes it back.
[[nodiscard]] Result<StoreOutcome> appendRecord(int fd,
                                                const StoreRequest& request) {
  lockExclusively(fd);
  struct stat status;
  if (fstat(fd, &status) != 0) return failure("fstat", errno);
  Addition plan;
  if (const CallError error = planAddition(fd, status.st_size, request, &plan))
    return failure(error);
  const char* refusal = nullptr;
  if (const CallError error =
          checkFormat(fd, plan, request.line, request.rules, &refusal))
    return failure(error);
  if (refusal != nullptr) return refusedBecause("", refusal);
  // Linux ignores pwrite's offset under O_APPEND.
  if (plan.overTail() && fcntl(fd, F_SETFL, 0) != 0)
    return failure("fcntl", errno);
  if (const CallError error = reserveSpace(fd, plan)) return failure(error);
  // From the first byte to the undo, Ctrl-C and the like wait: a short
  // write (a filesystem that could not reserve, or a copy-on-write one that
  // refuses a reserved write) must never be left without its undo.
  EndingSignalsHeld held;
  std::size_t written = 0;
  CallError error =
      writeBytes(fd, plan.bytes, plan.overTail() ? plan.offset : -1, &written);
  if (!error && fsync(fd) != 0) error = {"fsync", errno};
  if (error) {
    undoAddition(fd, plan, written);
    return failure(error);
  }
  return plan.offset == 0 ? StoreOutcome::Created : StoreOutcome::Appended;
}

enum class Found { Opened, Missing, Refused };

// Opens `path` for appending and reading without ever creating it, so
// that its end can be looked at; a file that may be written but not read
// is refused with the reason it cannot be read. Names that are not regular
// files are refused without blocking (posix_io).
Found openExisting(const std::string& path, FileDescriptor* file,
                   SystemFailure* refusal) {
  // Looked at before it is opened: opening a FIFO would wake a program
  // waiting at its other end, and opening a device may act on it.
  struct stat status;
  if (stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) {
    *refusal = notRegularFile("stat");
    return Found::Refused;
  }
  Result<FileDescriptor> opened = openRegularFile(path, O_RDWR | O_APPEND);
  if (opened) {
    *file = std::move(opened).value();
    return Found::Opened;
  }
  const SystemFailure& failed = opened.failure();
  if (failed.error == ENOENT) return Found::Missing;
  *refusal =
      failed.error == EISDIR ? notRegularFile(failed.call.c_str()) : failed;
  return Found::Refused;
}

// Adds the line to the regular file that `path` names; a name that names
// nothing gets what `whenMissing` gives instead.
template <typename WhenMissing>
[[nodiscard]] Result<StoreOutcome> appendIfExisting(const std::string& path,
                                                    const StoreRequest& request,
                                                    WhenMissing whenMissing) {
  FileDescriptor file;
  SystemFailure refusal;
  switch (openExisting(path, &file, &refusal)) {
    case Found::Opened:
      return appendRecord(file.get(), request);
    case Found::Missing:
      return whenMissing();
    case Found::Refused:
      break;
  }
  return refusal;
}

// After another store (or a symlink) took the name: the line goes to the
// end of that file. A name that names nothing now, such as a symlink to a
// file that does not exist, is refused.
[[nodiscard]] Result<StoreOutcome> appendToExisting(
    const std::string& path, const StoreRequest& request) {
  return appendIfExisting(path, request,
                          [] { return failure("open", ENOENT); });
}

FileDescriptor makeGuardedTemporary(std::string* pattern) {
  EndingSignalsHeld held;
  FileDescriptor fd(mkostemp(pattern->data(), O_CLOEXEC));
  if (fd.isOpen()) guardTemporaryFile(pattern->c_str());
  return fd;
}

void removeGuarded(const std::string& path) {
  EndingSignalsHeld held;
  unlink(path.c_str());
  releaseTemporaryFile();
}

// The errors of a filesystem that has no hard links (FAT, exFAT).
bool linksUnsupported(int error) {
  return error == EPERM || error == EOPNOTSUPP || error == ENOSYS;
}

// The errors of a filesystem whose rename knows no flags (exfat-fuse).
bool renameFlagsUnsupported(int error) {
  return error == EINVAL || error == ENOSYS || error == EOPNOTSUPP;
}

CallError writeWholeAndSync(int fd, std::string_view contents) {
  std::size_t written = 0;
  if (const CallError error = writeBytes(fd, contents, -1, &written))
    return error;
  return fsync(fd) == 0 ? CallError{} : CallError{"fsync", errno};
}

// Renames the guarded temporary file onto `path`, replacing nothing when
// `flags` is RENAME_NOREPLACE; gives 0 or the errno. A signal cannot fall
// between the rename and the end of the guard, whose removal would then
// miss.
int renameGuarded(const std::string& temporary, const std::string& path,
                  unsigned flags) {
  EndingSignalsHeld held;
  const int renamed = flags == 0 ? rename(temporary.c_str(), path.c_str())
                                 : renameat2(AT_FDCWD, temporary.c_str(),
                                             AT_FDCWD, path.c_str(), flags);
  const int error = renamed == 0 ? 0 : errno;
  if (renamed == 0) releaseTemporaryFile();
  return error;
}

// Where there are no links (FAT, exFAT), the whole new file is renamed onto
// its name without replacing anything: by RENAME_NOREPLACE where the driver
// knows it, else by a plain rename once a look under the folder lock finds
// the name free, which only a store outside that lock could take meanwhile.
// Gives EEXIST when the name was taken (by another store or a symlink).
// Without the lock a plain rename could replace the file another store has
// just made, its record with it: the store fails instead, with the lock's
// reason.
CallError moveOntoFreeName(const std::string& temporary,
                           const std::string& path, const FolderLock& lock) {
  const int error = renameGuarded(temporary, path, RENAME_NOREPLACE);
  if (error == 0) return {};
  if (!renameFlagsUnsupported(error)) return {"renameat2", error};
  if (!lock.held()) return {lock.failedCall(), lock.error()};
  struct stat status;
  if (lstat(path.c_str(), &status) == 0) return {"lstat", EEXIST};
  if (errno != ENOENT) return {"lstat", errno};
  if (const int renameError = renameGuarded(temporary, path, 0))
    return {"rename", renameError};
  return {};
}

// The new file is made whole under a temporary name and then linked into
// place, or, where links are missing, moved into place without replacing
// anything. Every such store holds the folder's lock from making its
// temporary until it is named or removed, so a temporary that another
// store finds under the lock was left by a killed one and is removed: a
// kill leaves no file and at most one temporary, or the whole file.
[[nodiscard]] Result<StoreOutcome> createThroughTemporaryName(
    const std::string& path, const StoreRequest& request) {
  const FolderLock lock(openableDirectoryOf(path));
  lock.removeLeftTemporaries(kTemporaryPattern, kFormatLookLength,
                             request.rules.isFormatFile);
  std::string temporary = directoryOf(path) + kTemporaryPattern;
  FileDescriptor fd = makeGuardedTemporary(&temporary);
  if (!fd.isOpen()) return failure("mkostemp", errno);
  // A mode that cannot be set (FAT mounts may refuse it) costs no line.
  fchmod(fd.get(), plainCreateMode());
  const CallError writeError = writeWholeAndSync(fd.get(), request.newFile());
  fd.reset();
  if (writeError) {
    removeGuarded(temporary);
    return failure(writeError);
  }
  if (link(temporary.c_str(), path.c_str()) == 0) {
    removeGuarded(temporary);
    return createdAndSynced(path);
  }
  const int linkError = errno;
  const CallError error = linksUnsupported(linkError)
                              ? moveOntoFreeName(temporary, path, lock)
                              : CallError{"link", linkError};
  if (!error) return createdAndSynced(path);
  removeGuarded(temporary);
  if (error.error == EEXIST) return appendToExisting(path, request);
  return failure(error);
}

// Errors that say only that this way of naming an unnamed file is closed
// (no privilege for AT_EMPTY_PATH on older kernels, no /proc, a sandbox
// that refuses the magic link): another way may still work.
bool namingRefused(int error) {
  return error == ENOENT || error == EPERM || error == EXDEV || error == EACCES;
}

// Gives the unnamed file its name: 0, or the error of the last attempt.
int nameUnnamedFile(int fd, const std::string& path) {
  if (linkat(fd, "", AT_FDCWD, path.c_str(), AT_EMPTY_PATH) == 0) return 0;
  if (!namingRefused(errno)) return errno;
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(),
             AT_SYMLINK_FOLLOW) == 0)
    return 0;
  return errno;
}

// The new file is built without any name in the target folder and named
// only when whole, so that even a kill leaves nothing behind.
[[nodiscard]] Result<StoreOutcome> createNew(const std::string& path,
                                             const StoreRequest& request) {
  FileDescriptor fd(open(openableDirectoryOf(path).c_str(),
                         O_TMPFILE | O_RDWR | O_CLOEXEC, 0666));
  if (!fd.isOpen()) {
    if (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)
      return createThroughTemporaryName(path, request);
    return failure("open", errno);
  }
  if (const CallError error = writeWholeAndSync(fd.get(), request.newFile()))
    return failure(error);
  const int error = nameUnnamedFile(fd.get(), path);
  if (error == 0) return createdAndSynced(path);
  if (error == EEXIST) return appendToExisting(path, request);
  if (namingRefused(error)) {
    fd.reset();
    return createThroughTemporaryName(path, request);
  }
  return failure("linkat", error);
}

}  // namespace

Result<StoreOutcome> storeLine(const std::string& path,
                               std::string_view newFileHead,
                               std::string_view line,
                               const AppendRules& rules) {
  if (!isUsablePath(path))
    return failure("open", path.empty() ? ENOENT : EINVAL);
  if (isMadeFromPattern(fileNameOf(path), kTemporaryPattern))
    return refusedBecause("", kTemporaryNameKept);
  const StoreRequest request{newFileHead, line, rules};
  // Appending is tried first, and without creating: a file that exists but
  // cannot be read must still only grow, never be made anew.
  return appendIfExisting(path, request,
                          [&] { return createNew(path, request); });
}

}  // namespace tambro
