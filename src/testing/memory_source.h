// For tests: the bytes of a file held in memory, handed out at most `chunk`
// at a time, so that a line end can fall across two reads as it may from a
// real file.
#ifndef TAMBRO_TESTING_MEMORY_SOURCE_H_
#define TAMBRO_TESTING_MEMORY_SOURCE_H_

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>

#include "system/text_file_reader.h"

namespace tambro {

class MemorySource : public ByteSource {
 public:
  explicit MemorySource(std::string bytes, std::size_t chunk = 1 << 20)
      : bytes_(std::move(bytes)), chunk_(chunk) {}

  std::size_t readSome(char* buffer, std::size_t capacity) override {
    const std::size_t count =
        std::min({capacity, chunk_, bytes_.size() - position_});
    std::memcpy(buffer, bytes_.data() + position_, count);
    position_ += count;
    return count;
  }

 private:
  std::string bytes_;
  std::size_t chunk_;
  std::size_t position_ = 0;
};

}  // namespace tambro

#endif  // TAMBRO_TESTING_MEMORY_SOURCE_H_
