// For tests: the bytes of a file, kept here and read as BytesInMemory reads
// them, at most `chunk` at a time.
#ifndef TAMBRO_TESTING_MEMORY_SOURCE_H_
#define TAMBRO_TESTING_MEMORY_SOURCE_H_

#include <cstddef>
#include <string>
#include <utility>

#include "system/text_file_reader.h"

namespace tambro {

class MemorySource : public ByteSource {
 public:
  explicit MemorySource(std::string bytes, std::size_t chunk = 1 << 20)
      : bytes_(std::move(bytes)), source_(bytes_, chunk) {}
  // The source reads the bytes held here.
  MemorySource(const MemorySource&) = delete;
  MemorySource& operator=(const MemorySource&) = delete;

  std::size_t readSome(char* buffer, std::size_t capacity) override {
    return source_.readSome(buffer, capacity);
  }

 private:
  std::string bytes_;
  BytesInMemory source_;
};

}  // namespace tambro

#endif  // TAMBRO_TESTING_MEMORY_SOURCE_H_
