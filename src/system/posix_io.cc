/*
 * Owns descriptors, writes bytes out in full, and opens files by what they turn out to be.
 * openRegularFile builds on openNonDirectory, and the checks use fstat on the open descriptor, not
 * the name, so the file checked is the file handed back. A refused file is closed by its
 * FileDescriptor on return. The two-part writeAll tries one gathered write and leaves the rest to
 * the plain one, which also waits for a descriptor that is not ready.
 */
#include "system/posix_io.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>

namespace tambro {

void FileDescriptor::reset(int fd) {
  if (fd_ >= 0) close(fd_);
  fd_ = fd;
}

int FileDescriptor::release() {
  const int fd = fd_;
  fd_ = -1;
  return fd;
}

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(written));
    } else if (written < 0 && errno == EINTR) {
      continue;
    } else if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd ready{fd, POLLOUT, 0};
      // No time limit, and the result is not needed: the next write reports any error.
      poll(&ready, 1, -1);
    } else {
      // errno still holds the write's error here when it returned -1; LpPrinter reads it for its
      // reason.
      return false;
    }
  }
  return true;
}

bool writeAll(int fd, std::string_view first, std::string_view second) {
  iovec parts[2] = {{const_cast<char*>(first.data()), first.size()},
                    {const_cast<char*>(second.data()), second.size()}};
  ssize_t written = 0;
  do {
    written = ::writev(fd, parts, 2);
  } while (written < 0 && errno == EINTR);
  // What the one write left, and every failure, goes the way of writeAll.
  const std::size_t taken = written > 0 ? static_cast<std::size_t>(written) : 0;
  // With 5 bytes in `first` and 10 in `second`, taken 3 leaves 2 and then all 10; taken 8 skips 3
  // of `second`.
  if (taken < first.size())
    return writeAll(fd, first.substr(taken)) && writeAll(fd, second);
  return writeAll(fd, second.substr(taken - first.size()));
}

bool isUsablePath(const std::string& path) {
  return !path.empty() && path.find('\0') == std::string::npos;
}

Result<OpenedFile> openNonDirectory(const std::string& path, int flags) {
  if (!isUsablePath(path)) return callFailed("open", ENOENT);
  OpenedFile opened;
  opened.fd.reset(::open(path.c_str(), flags | O_NOCTTY | O_CLOEXEC));
  if (!opened.fd.isOpen()) return callFailed("open", errno);
  if (fstat(opened.fd.get(), &opened.status) != 0)
    return callFailed("fstat", errno);
  // A read-only open of a directory succeeds, so only the mode can tell.
  if (S_ISDIR(opened.status.st_mode)) return callFailed("fstat", EISDIR);
  return opened;
}

Result<FileDescriptor> openRegularFile(const std::string& path,
                                       int accessFlags) {
  // O_NONBLOCK: opening a FIFO must not wait for the other end.
  Result<OpenedFile> opened = openNonDirectory(path, accessFlags | O_NONBLOCK);
  if (!opened) return opened.failure();
  if (!S_ISREG(opened->status.st_mode))
    return refusedBecause("fstat", kNotRegularFile);
  // Borrowed: `opened` owns it until the move below.
  const int fd = opened->fd.get();
  // Blocking again, for the reads, writes and fsyncs that follow.
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return std::move(opened.value().fd);
}

}  // namespace tambro
