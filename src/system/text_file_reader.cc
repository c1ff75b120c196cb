#include "system/text_file_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "system/line_end_decoder.h"

namespace tambro {
namespace {

constexpr std::size_t kBufferSize = 64 * 1024;

// The longest rest of a line that wholeLines() carries over to the next
// block: far longer than any record line, and a small part of a block.
constexpr std::size_t kLongestCarriedLine = 4 * 1024;

}  // namespace

Status ReadOnlyFile::open(const std::string& path) {
  fd_.reset();
  Result<FileDescriptor> opened = openRegularFile(path, O_RDONLY);
  if (!opened) return opened.failure();
  fd_ = std::move(opened).value();
  return {};
}

Status ReadOnlyFile::openAnyFile(const std::string& path) {
  fd_.reset();
  Result<OpenedFile> opened = openNonDirectory(path, O_RDONLY);
  if (!opened) return opened.failure();
  fd_ = std::move(opened.value().fd);
  return {};
}

Status ReadOnlyFile::openStandardInput() {
  fd_.reset();
  FileDescriptor copy(fcntl(STDIN_FILENO, F_DUPFD_CLOEXEC, 0));
  if (!copy.isOpen()) return callFailed("fcntl", errno);
  fd_ = std::move(copy);
  return {};
}

Status ReadOnlyFile::openNamedInput(const std::string& name) {
  return name == kStandardInputName ? openStandardInput() : openAnyFile(name);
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

// The raw block has one byte more than a read: room for a CR carried over
// from the last. The text block has room for a block and for a line carried
// over to its front.
TextReader::TextReader(ByteSource& source)
    : source_(source),
      raw_(kBufferSize + 1),
      buffer_(kLongestCarriedLine + kBufferSize + 1) {}

void TextReader::skip(std::size_t count) {
  position_ += count;
  // Only the last character of a buffered line can be its line end.
  if (count > 0 && buffer_[position_ - 1] == '\n') ++lineEndsTaken_;
}

bool TextReader::refill() {
  while (position_ == decoded_) {
    if (textEnded_) return false;
    readBlock(0);
  }
  return true;
}

void TextReader::carryLineOver() {
  const std::size_t rest = decoded_ - position_;
  if (textEnded_ || rest > kLongestCarriedLine) return;
  std::memmove(buffer_.data(), buffer_.data() + position_, rest);
  readBlock(rest);
}

void TextReader::readBlock(std::size_t carried) {
  std::size_t length = 0;
  if (carriesReturn_) raw_[length++] = '\r';
  const std::size_t got = source_.readSome(raw_.data() + length, kBufferSize);
  if (got == 0) textEnded_ = true;
  carriesReturn_ = false;
  decodeBlock(length + got, carried);
}

// From the raw block into the text block: each CR LF becomes '\n', and the
// text ends at the first 1Ah, after which the source is never read again.
// A lone CR stays a character. The text goes after the `carried`
// characters already at the block's front.
void TextReader::decodeBlock(std::size_t length, std::size_t carried) {
  const char* const raw = raw_.data();
  if (const void* mark = std::memchr(raw, kEndOfFileMark, length)) {
    length = static_cast<std::size_t>(static_cast<const char*>(mark) - raw);
    textEnded_ = true;
  }
  if (length > 0 && raw[length - 1] == '\r' && !textEnded_) {
    carriesReturn_ = true;  // its partner may open the next block
    --length;
  }
  char* const block = buffer_.data();
  position_ = 0;
  decoded_ = carried + decodeLineEnds(raw, length, block + carried);
  linesEnd_ = 0;
  for (std::size_t i = decoded_; i > 0; --i) {
    if (block[i - 1] == '\n') {
      linesEnd_ = i;
      break;
    }
  }
}

}  // namespace tambro
