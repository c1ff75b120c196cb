#include "system/text_file_reader.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace tambro {
namespace {

constexpr std::size_t kBufferSize = 64 * 1024;
// The byte that ends a text file (Ctrl-Z).
constexpr int kEndOfFileMark = 0x1A;

}  // namespace

bool ReadOnlyFile::open(const std::string& path) {
  return openRegularFile(path, O_RDONLY, &fd_, &openError_);
}

std::string ReadOnlyFile::openFailure() const {
  if (openError_ == 0) return "Not a regular file";
  return std::strerror(openError_);
}

void ReadOnlyFile::close() { fd_.reset(); }

std::size_t ReadOnlyFile::readSome(char* buffer, std::size_t capacity) {
  if (!fd_.isOpen()) return 0;
  for (;;) {
    const ssize_t got = read(fd_.get(), buffer, capacity);
    if (got >= 0) return static_cast<std::size_t>(got);
    if (errno != EINTR) return 0;
  }
}

TextReader::TextReader(ByteSource& source)
    : source_(source), buffer_(kBufferSize) {}

int TextReader::peek() {
  if (!hasPeeked_) {
    peeked_ = decodeNext();
    hasPeeked_ = true;
  }
  return peeked_;
}

int TextReader::get() {
  const int c = peek();
  hasPeeked_ = false;
  if (c == '\n') ++lineEndsTaken_;
  return c;
}

int TextReader::decodeNext() {
  if (textEnded_) return kEnd;
  const int byte = takeByte();
  if (byte == kEnd || byte == kEndOfFileMark) {
    textEnded_ = true;
    return kEnd;
  }
  if (byte == '\r' && peekByte() == '\n') return takeByte();
  return byte;
}

int TextReader::peekByte() {
  if (position_ == length_) {
    if (sourceEnded_) return kEnd;
    length_ = source_.readSome(buffer_.data(), buffer_.size());
    position_ = 0;
    if (length_ == 0) {
      sourceEnded_ = true;
      return kEnd;
    }
  }
  return static_cast<unsigned char>(buffer_[position_]);
}

int TextReader::takeByte() {
  const int byte = peekByte();
  if (byte != kEnd) ++position_;
  return byte;
}

}  // namespace tambro
