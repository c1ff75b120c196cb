// Where bytes go, in order: a file descriptor in the program, memory in
// tests. A sink that fails says why once and takes nothing more.
#ifndef TAMBRO_SYSTEM_BYTE_SINK_H_
#define TAMBRO_SYSTEM_BYTE_SINK_H_

#include <optional>
#include <string_view>

#include "system/system_failure.h"

namespace tambro {

class ByteSink {
 public:
  virtual ~ByteSink() = default;
  // Writes all of `bytes`; gives why not when they did not all arrive.
  virtual std::optional<SystemFailure> write(std::string_view bytes) = 0;
};

// All of every write reaches the descriptor, through short writes and
// interruptions (posix_io's writeAll). The descriptor stays the caller's.
class DescriptorSink : public ByteSink {
 public:
  explicit DescriptorSink(int fd) : fd_(fd) {}
  std::optional<SystemFailure> write(std::string_view bytes) override;

 private:
  int fd_;
};

}  // namespace tambro

#endif  // TAMBRO_SYSTEM_BYTE_SINK_H_
