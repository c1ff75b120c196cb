// Small helpers over POSIX file descriptors, shared by the terminal, the
// print spooler, the gas data file store and the text file reader.
#ifndef TAMBRO_SYSTEM_POSIX_IO_H_
#define TAMBRO_SYSTEM_POSIX_IO_H_

#include <sys/stat.h>

#include <string>
#include <string_view>

#include "system/result.h"

namespace tambro {

// Owns one open file descriptor; closing it also drops a flock on it.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd = -1) : fd_(fd) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  FileDescriptor(FileDescriptor&& other) noexcept : fd_(other.release()) {}
  FileDescriptor& operator=(FileDescriptor&& other) noexcept {
    reset(other.release());
    return *this;
  }
  ~FileDescriptor() { reset(); }

  int get() const { return fd_; }
  bool isOpen() const { return fd_ >= 0; }
  void reset(int fd = -1);
  // Gives the descriptor up without closing it.
  int release();

 private:
  int fd_;
};

// Writes all of `bytes` through short writes, interruptions and a
// descriptor that is not ready yet. False when the device refuses the rest
// (a full disk, a hung-up terminal, a closed pipe).
bool writeAll(int fd, std::string_view bytes);
// writeAll of `first` and then `second`, in one write(2) where the device
// takes them at once.
bool writeAll(int fd, std::string_view first, std::string_view second);

// A name that can be handed to the system: not empty, and without a NUL
// byte, which would end it early.
bool isUsablePath(const std::string& path);

// The reason given for a name that is there but is no regular file.
inline constexpr char kNotRegularFile[] = "Not a regular file";

// An open file and its status as fstat gave it on opening.
struct OpenedFile {
  FileDescriptor fd;
  struct stat status {};
};

// Opens `path` with `flags`, O_NOCTTY and O_CLOEXEC unless it names a
// directory. Fails with the open or fstat, EISDIR for a directory, ENOENT
// for a name that is not usable.
[[nodiscard]] Result<OpenedFile> openNonDirectory(const std::string& path,
                                                  int flags);

// Opens `path` with `accessFlags` (O_RDONLY, or O_WRONLY | O_APPEND) only
// when it names a regular file, without blocking on a FIFO or a device and
// without making a terminal the program's own; the descriptor blocks again
// once open. Fails as openNonDirectory does, or with kNotRegularFile
// (errno 0) for another file that is not regular.
[[nodiscard]] Result<FileDescriptor> openRegularFile(const std::string& path,
                                                     int accessFlags);

}  // namespace tambro

#endif  // TAMBRO_SYSTEM_POSIX_IO_H_
