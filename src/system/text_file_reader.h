// Reading a file as text in constant memory, the way gas data files are
// read: CR LF and a lone LF both give one line end, a byte 1Ah ends the
// text, and nothing past that end is ever read. Files are opened for
// reading only, and only regular files: the open never blocks, so a FIFO,
// a directory or a device is simply a file that does not open.
#ifndef TAMBRO_SYSTEM_TEXT_FILE_READER_H_
#define TAMBRO_SYSTEM_TEXT_FILE_READER_H_

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "system/posix_io.h"
#include "system/result.h"

namespace tambro {

// The byte that ends a text file (Ctrl-Z); older programs closed their
// files with it, and nothing after it is text.
inline constexpr char kEndOfFileMark = '\x1A';

// Where the bytes come from: a file, or memory.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Up to `capacity` bytes into `buffer`; 0 at the end. A read error ends
  // the bytes as the end does.
  virtual std::size_t readSome(char* buffer, std::size_t capacity) = 0;
};

// Bytes held in memory elsewhere, handed out at most `chunk` at a time: all
// that fits at once unless a test asks for short reads, so that a line end
// can fall across two reads as it may from a real file.
class BytesInMemory : public ByteSource {
 public:
  explicit BytesInMemory(std::string_view bytes,
                         std::size_t chunk = std::string_view::npos)
      : rest_(bytes), chunk_(chunk) {}
  std::size_t readSome(char* buffer, std::size_t capacity) override {
    const std::size_t count = rest_.copy(buffer, std::min(capacity, chunk_));
    rest_.remove_prefix(count);
    return count;
  }

 private:
  std::string_view rest_;
  std::size_t chunk_;
};

// The name on a command line that stands for standard input.
inline constexpr std::string_view kStandardInputName = "-";

class ReadOnlyFile : public ByteSource {
 public:
  ReadOnlyFile() = default;
  ReadOnlyFile(const ReadOnlyFile&) = delete;
  ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;
  ~ReadOnlyFile() override { close(); }

  // Opens `path` for reading, or why not: it cannot be opened or is not a
  // regular file. A name that is empty or holds a NUL byte never opens.
  [[nodiscard]] Status open(const std::string& path);
  // As open, but any file that reads as a stream of bytes will do: a pipe,
  // a FIFO (the open waits for its writer, as a shell's reader does) or a
  // device. Only a directory is refused.
  [[nodiscard]] Status openAnyFile(const std::string& path);
  // Standard input, read through a descriptor of its own.
  [[nodiscard]] Status openStandardInput();
  // A file named on the command line: kStandardInputName is standard
  // input, any other name opens as openAnyFile does.
  [[nodiscard]] Status openNamedInput(const std::string& name);
  void close();
  std::size_t readSome(char* buffer, std::size_t capacity) override;

 private:
  FileDescriptor fd_;
};

// Characters of a text, one at a time, with one character of look-ahead.
// The bytes come in blocks of 64 KiB, and each block is decoded once as it
// arrives, from the block read into the block of text (CR LF to '\n', the
// text cut at 1Ah), so taking a character is a step through memory; only
// the step past a block's end calls the source. Memory stays two blocks,
// however long a line is.
class TextReader {
 public:
  static constexpr int kEnd = -1;

  explicit TextReader(ByteSource& source);

  // The next character (0 to 255, a line end as '\n') without taking it,
  // or kEnd.
  int peek() {
    if (position_ < decoded_)
      return static_cast<unsigned char>(buffer_[position_]);
    return refill() ? static_cast<unsigned char>(buffer_[position_]) : kEnd;
  }
  // Takes the next character; kEnd once the text has ended.
  int get() {
    const int c = peek();
    if (c == kEnd) return kEnd;
    ++position_;
    if (c == '\n') ++lineEndsTaken_;
    return c;
  }
  // The line that the next character belongs to, counting from 1: one more
  // than the line ends taken so far.
  std::size_t lineNumber() const { return lineEndsTaken_ + 1; }

  // The characters from the next one through the last line end that the
  // block at hand holds; empty when it holds none. A caller may scan them
  // in place and then skip() what it took.
  std::string_view bufferedLines() const {
    if (position_ >= linesEnd_) return {};
    return std::string_view(buffer_.data() + position_, linesEnd_ - position_);
  }
  // bufferedLines(), except that when the block at hand holds no line end
  // after the next character, the rest of it is first carried to the front
  // of the next block: a line that runs past a block's end then lies whole
  // in memory too, unless it is many times longer than a record line.
  std::string_view wholeLines() {
    if (position_ >= linesEnd_) carryLineOver();
    return bufferedLines();
  }
  // Takes the first `count` characters of bufferedLines(), through its
  // first line end at most.
  void skip(std::size_t count);
  // Takes the first `count` characters of bufferedLines(), which hold
  // `lineEnds` line ends.
  void skipLines(std::size_t count, std::size_t lineEnds) {
    position_ += count;
    lineEndsTaken_ += lineEnds;
  }

 private:
  // Reads and decodes the next block once the last one is used up. False
  // at the end of the text.
  bool refill();
  void carryLineOver();
  // Reads the next block and decodes it after the first `carried`
  // characters of the text block.
  void readBlock(std::size_t carried);
  void decodeBlock(std::size_t length, std::size_t carried);

  ByteSource& source_;
  std::vector<char> raw_;     // the bytes as read
  std::vector<char> buffer_;  // the text decoded from them
  std::size_t position_ = 0;  // the next character
  std::size_t decoded_ = 0;   // the end of the decoded characters
  std::size_t linesEnd_ = 0;  // just past the block's last line end, or 0
  // A CR at the end of a block waits for the next block's first byte: only
  // then is it known whether it starts a CR LF.
  bool carriesReturn_ = false;
  bool textEnded_ = false;  // the source ended, or a 1Ah was met
  std::size_t lineEndsTaken_ = 0;
};

}  // namespace tambro

#endif  // TAMBRO_SYSTEM_TEXT_FILE_READER_H_
