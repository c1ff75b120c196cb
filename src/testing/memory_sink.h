// For tests: bytes kept in memory, or refused after the first `room` of
// them as a full disk would.
#ifndef TAMBRO_TESTING_MEMORY_SINK_H_
#define TAMBRO_TESTING_MEMORY_SINK_H_

#include <cerrno>
#include <cstddef>
#include <string>
#include <string_view>

#include "system/byte_sink.h"

namespace tambro {

struct MemorySink : ByteSink {
  std::string bytes;
  std::size_t room = std::string::npos;
  Status written;

  void write(std::string_view more) override {
    if (!written) return;
    if (bytes.size() + more.size() > room)
      written = callFailed("write", ENOSPC);
    else
      bytes += more;
  }
  [[nodiscard]] Status status() const override { return written; }
};

}  // namespace tambro

#endif  // TAMBRO_TESTING_MEMORY_SINK_H_
