// Where bytes go, in order: a descriptor, a print job, the screen, memory.
// Whatever is shown, printed or exported is written into one of these. A
// sink that fails keeps its first failure and takes nothing more.
#ifndef TAMBRO_SYSTEM_BYTE_SINK_H_
#define TAMBRO_SYSTEM_BYTE_SINK_H_

#include <string>
#include <string_view>

#include "system/result.h"

namespace tambro {

class ByteSink {
 public:
  virtual ~ByteSink() = default;
  virtual void write(std::string_view bytes) = 0;
  // `first` and then `second`, in one write where the sink can: a long
  // text goes out behind a buffer without being copied into it.
  virtual void writeBoth(std::string_view first, std::string_view second) {
    write(first);
    write(second);
  }
  // Everything written so far arrived, or the first failure.
  [[nodiscard]] virtual Status status() const { return {}; }
};

// All of every write reaches the descriptor, through short writes and
// interruptions (posix_io's writeAll). The descriptor stays the caller's.
class DescriptorSink : public ByteSink {
 public:
  explicit DescriptorSink(int fd) : fd_(fd) {}
  void write(std::string_view bytes) override;
  void writeBoth(std::string_view first, std::string_view second) override;
  [[nodiscard]] Status status() const override { return status_; }

 private:
  int fd_;
  Status status_;
};

// Bytes kept in memory: a text composed whole before it is handed on.
class StringSink : public ByteSink {
 public:
  void write(std::string_view bytes) override { text_ += bytes; }
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

}  // namespace tambro

#endif  // TAMBRO_SYSTEM_BYTE_SINK_H_
