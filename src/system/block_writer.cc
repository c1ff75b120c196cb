#include "system/block_writer.h"

#include <cstring>

namespace tambro {

BlockWriter::BlockWriter(ByteSink& out, std::optional<std::size_t> fileOffset)
    : out_(out), offset_(fileOffset), buffer_(kBlock + kWrittenAsItIs) {}

void BlockWriter::write(std::string_view bytes) {
  // An empty text may have no data at all, which memcpy must never see.
  if (bytes.empty()) return;
  if (bytes.size() >= kWrittenAsItIs) {
    handOn(bytes);
    return;
  }
  std::memcpy(reserve(bytes.size()), bytes.data(), bytes.size());
  commit(buffer_.data() + used_ + bytes.size());
}

void BlockWriter::flush() {
  if (used_ == 0) return;
  out_.write(std::string_view(buffer_.data(), used_));
  if (offset_) *offset_ += used_;
  used_ = 0;
}

void BlockWriter::handOn(std::string_view text) {
  const std::size_t total = used_ + text.size();
  const std::size_t kept = offset_ ? (*offset_ + total) % kPage : 0;
  const std::string_view buffered(buffer_.data(), used_);
  if (kept <= text.size()) {
    const std::size_t sent = text.size() - kept;
    out_.writeBoth(buffered, text.substr(0, sent));
    // The empty text of a commit may have no data at all.
    if (kept > 0) std::memcpy(buffer_.data(), text.data() + sent, kept);
  } else {
    // The page end falls within the buffer: its tail moves to the front.
    const std::size_t sent = used_ - (kept - text.size());
    out_.write(buffered.substr(0, sent));
    std::memmove(buffer_.data(), buffer_.data() + sent, used_ - sent);
    if (!text.empty())
      std::memcpy(buffer_.data() + (used_ - sent), text.data(), text.size());
  }
  if (offset_) *offset_ += total - kept;
  used_ = kept;
}

}  // namespace tambro
