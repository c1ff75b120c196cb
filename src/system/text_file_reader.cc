#include "system/text_file_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace tambro {
namespace {

constexpr std::size_t kBufferSize = 64 * 1024;

}  // namespace

std::optional<SystemFailure> ReadOnlyFile::open(const std::string& path) {
  return openRegularFile(path, O_RDONLY, &fd_);
}

std::optional<SystemFailure> ReadOnlyFile::openAnyFile(
    const std::string& path) {
  fd_.reset();
  if (!isUsablePath(path)) return callFailed("open", ENOENT);
  FileDescriptor opened(::open(path.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC));
  if (!opened.isOpen()) return callFailed("open", errno);
  struct stat status;
  if (fstat(opened.get(), &status) != 0) return callFailed("fstat", errno);
  if (S_ISDIR(status.st_mode)) return callFailed("fstat", EISDIR);
  fd_ = std::move(opened);
  return std::nullopt;
}

std::optional<SystemFailure> ReadOnlyFile::openStandardInput() {
  fd_.reset();
  FileDescriptor copy(fcntl(STDIN_FILENO, F_DUPFD_CLOEXEC, 0));
  if (!copy.isOpen()) return callFailed("fcntl", errno);
  fd_ = std::move(copy);
  return std::nullopt;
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

// One byte more than a block: room for a CR carried over from the last.
TextReader::TextReader(ByteSource& source)
    : source_(source), buffer_(kBufferSize + 1) {}

void TextReader::skip(std::size_t count) {
  position_ += count;
  // Only the last character of a buffered line can be its line end.
  if (count > 0 && buffer_[position_ - 1] == '\n') ++lineEndsTaken_;
}

bool TextReader::refill() {
  while (position_ == decoded_) {
    if (textEnded_) return false;
    std::size_t length = 0;
    if (carriesReturn_) buffer_[length++] = '\r';
    const std::size_t got =
        source_.readSome(buffer_.data() + length, kBufferSize);
    if (got == 0) textEnded_ = true;
    carriesReturn_ = false;
    decodeBlock(length + got);
  }
  return true;
}

// In place: each CR LF becomes '\n', and the text ends at the first 1Ah,
// after which the source is never read again. A lone CR stays a character.
void TextReader::decodeBlock(std::size_t length) {
  char* const block = buffer_.data();
  if (const void* mark = std::memchr(block, kEndOfFileMark, length)) {
    length = static_cast<std::size_t>(static_cast<const char*>(mark) - block);
    textEnded_ = true;
  }
  std::size_t kept = 0;
  std::size_t from = 0;
  while (from < length) {
    const void* found = std::memchr(block + from, '\r', length - from);
    const std::size_t cr =
        found
            ? static_cast<std::size_t>(static_cast<const char*>(found) - block)
            : length;
    std::memmove(block + kept, block + from, cr - from);
    kept += cr - from;
    if (cr == length) break;
    if (cr + 1 == length && !textEnded_) {
      carriesReturn_ = true;  // its partner may open the next block
      break;
    }
    if (cr + 1 < length && block[cr + 1] == '\n') {
      from = cr + 1;  // the LF stays, the CR goes
    } else {
      block[kept++] = '\r';
      from = cr + 1;
    }
  }
  position_ = 0;
  decoded_ = kept;
  linesEnd_ = 0;
  for (std::size_t i = kept; i > 0; --i) {
    if (block[i - 1] == '\n') {
      linesEnd_ = i;
      break;
    }
  }
}

}  // namespace tambro
