// Small helpers over POSIX file descriptors, shared by the terminal, the
// print spooler and the gas data file store.
#ifndef TAMBRO_SYSTEM_POSIX_IO_H_
#define TAMBRO_SYSTEM_POSIX_IO_H_

#include <string_view>

namespace tambro {

// Owns one open file descriptor; closing it also drops a flock on it.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd = -1) : fd_(fd) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() { reset(); }

  int get() const { return fd_; }
  bool isOpen() const { return fd_ >= 0; }
  void reset(int fd = -1);

 private:
  int fd_;
};

// Writes all of `bytes` through short writes, interruptions and a
// descriptor that is not ready yet. False when the device refuses the rest
// (a full disk, a hung-up terminal, a closed pipe).
bool writeAll(int fd, std::string_view bytes);

}  // namespace tambro

#endif  // TAMBRO_SYSTEM_POSIX_IO_H_
