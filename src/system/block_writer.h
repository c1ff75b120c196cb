// The one buffered writer: bytes gathered and handed on in large blocks,
// each ending at a page of the output's file where the output is a file,
// since writes of whole pages cost the system less than writes that end
// within one. The screen, the listing, the print-out and the CSV all go out
// through it. A long text goes out with what the buffer holds, uncopied.
#ifndef TAMBRO_SYSTEM_BLOCK_WRITER_H_
#define TAMBRO_SYSTEM_BLOCK_WRITER_H_

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "system/byte_sink.h"

namespace tambro {

class BlockWriter : public ByteSink {
 public:
  static constexpr std::size_t kBlock = 64 * 1024;
  static constexpr std::size_t kPage = 4096;
  // A text this long is written as it is, never copied into the buffer.
  static constexpr std::size_t kWrittenAsItIs = 16 * 1024;

  // `fileOffset`: where the output stands in its file, so blocks end at its
  // pages; none where pages mean nothing (a terminal), and every block then
  // goes out whole.
  explicit BlockWriter(ByteSink& out,
                       std::optional<std::size_t> fileOffset = 0);
  BlockWriter(const BlockWriter&) = delete;
  BlockWriter& operator=(const BlockWriter&) = delete;
  // What is still buffered is the caller's to flush: a destructor cannot
  // tell of a failure.
  ~BlockWriter() override = default;

  void write(std::string_view bytes) override;
  [[nodiscard]] Status status() const override { return out_.status(); }

  // Room for `length` bytes written in place, for rows composed straight
  // into the block; `commit` takes them up to `end`.
  char* reserve(std::size_t length) {
    if (used_ + length > buffer_.size()) grow(used_ + length);
    return buffer_.data() + used_;
  }
  void commit(const char* end) {
    used_ = static_cast<std::size_t>(end - buffer_.data());
    if (used_ >= kBlock) handOn({});
  }

  // Hands on everything buffered.
  void flush();

 private:
  // Hands on the buffer and `text`, but for what follows the last page end
  // of the file, which stays in the buffer.
  void handOn(std::string_view text);
  void grow(std::size_t size) { buffer_.resize(size); }

  ByteSink& out_;
  std::optional<std::size_t> offset_;
  std::vector<char> buffer_;
  std::size_t used_ = 0;
};

}  // namespace tambro

#endif  // TAMBRO_SYSTEM_BLOCK_WRITER_H_
