#include "csv/csv_reader.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

namespace tambro {
namespace {

constexpr std::size_t kBlockSize = 64 * 1024;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool endsUnquoted(char c) { return c == ',' || c == '\n' || c == '\r'; }

// What a byte is to a line read in place: 1 a comma, 2 a byte that needs
// the general reading (a quote, a CR within the line).
constexpr std::array<std::uint8_t, 256> kPlainLineBytes = [] {
  std::array<std::uint8_t, 256> kinds{};
  kinds[','] = 1;
  kinds['"'] = 2;
  kinds['\r'] = 2;
  return kinds;
}();

// The bytes of a word that equal `byte`, each as its top bit: exact for
// every byte, with no carry from one into the next.
std::uint64_t bytesEqual(std::uint64_t word, char byte) {
  constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Fu;
  const std::uint64_t x =
      word ^ (0x0101010101010101u * static_cast<unsigned char>(byte));
  return ~(((x & kLow7) + kLow7) | x | kLow7);
}

// True when some byte of the word is below `limit` (at most 80h): the
// borrow of a byte below it reaches its top bit first.
bool anyBelow(std::uint64_t word, char limit) {
  constexpr std::uint64_t kOnes = 0x0101010101010101u;
  constexpr std::uint64_t kTops = 0x8080808080808080u;
  return ((word - kOnes * static_cast<unsigned char>(limit)) & ~word & kTops) !=
         0;
}

}  // namespace

CsvReader::CsvReader(ByteSource& source)
    : source_(source), block_(kBlockSize) {}

bool CsvReader::refill() {
  position_ = 0;
  end_ = 0;
  while (!sourceEnded_ && end_ == 0) {
    end_ = source_.readSome(block_.data(), block_.size());
    if (end_ == 0) sourceEnded_ = true;
  }
  return end_ > 0;
}

// The mark may come in reads of a byte or two: the block is filled until
// it holds as many bytes as the mark, or the text ends.
void CsvReader::skipByteOrderMark() {
  while (!sourceEnded_ && end_ < kByteOrderMark.size()) {
    const std::size_t count =
        source_.readSome(block_.data() + end_, block_.size() - end_);
    if (count == 0) sourceEnded_ = true;
    end_ += count;
  }
  if (std::string_view(block_.data(), end_).starts_with(kByteOrderMark))
    position_ = kByteOrderMark.size();
}

void CsvReader::takeLineEnd(int c) {
  if (c == '\r' && peek() == '\n') ++position_;
  ++line_;
}

void CsvReader::takeUnquoted() {
  for (;;) {
    if (peek() == kEnd) return;
    const char* begin = block_.data() + position_;
    const char* blockEnd = block_.data() + end_;
    const char* stop = std::find_if(begin, blockEnd, endsUnquoted);
    bytes_.append(begin, stop);
    position_ = static_cast<std::size_t>(stop - block_.data());
    if (position_ < end_) return;
  }
}

bool CsvReader::takeQuoted() {
  for (;;) {
    const int c = peek();
    if (c == kEnd) return false;
    ++position_;
    if (c == '"') {
      if (peek() != '"') return true;
      ++position_;
    } else if (c == '\n' || c == '\r') {
      // A line end inside quotes is the field's own, kept as it stands.
      bytes_ += static_cast<char>(c);
      if (c == '\r' && peek() == '\n') {
        ++position_;
        bytes_ += '\n';
      }
      ++line_;
      continue;
    }
    bytes_ += static_cast<char>(c);
  }
}

// Most rows are one line without quotes that the block holds whole: their
// fields are taken where they lie, without a copy. The line is looked at a
// word at a time for its commas, quotes and CRs.
bool CsvReader::takePlainLine() {
  const char* begin = block_.data() + position_;
  const auto* lineFeed =
      static_cast<const char*>(std::memchr(begin, '\n', end_ - position_));
  if (lineFeed == nullptr) return false;
  const char* fieldsEnd =
      lineFeed > begin && lineFeed[-1] == '\r' ? lineFeed - 1 : lineFeed;
  const char* fieldStart = begin;
  const char* at = begin;
  for (; fieldsEnd - at >= 8; at += 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, at, sizeof word);
    // A quote (22h) and a CR (0Dh) are below '#' (23h); digits and most
    // letters are not, so that most words need no closer look.
    if (anyBelow(word, '#') &&
        (bytesEqual(word, '"') | bytesEqual(word, '\r')) != 0) {
      fields_.clear();
      return false;
    }
    for (std::uint64_t commas = bytesEqual(word, ','); commas != 0;
         commas &= commas - 1) {
      const char* comma = at + std::countr_zero(commas) / 8;
      fields_.emplace_back(fieldStart,
                           static_cast<std::size_t>(comma - fieldStart));
      fieldStart = comma + 1;
    }
  }
  for (; at < fieldsEnd; ++at) {
    const std::uint8_t kind = kPlainLineBytes[static_cast<unsigned char>(*at)];
    if (kind == 0) continue;
    if (kind == 2) {
      fields_.clear();
      return false;
    }
    fields_.emplace_back(fieldStart, static_cast<std::size_t>(at - fieldStart));
    fieldStart = at + 1;
  }
  fields_.emplace_back(fieldStart,
                       static_cast<std::size_t>(fieldsEnd - fieldStart));
  position_ = static_cast<std::size_t>(lineFeed + 1 - block_.data());
  ++line_;
  return true;
}

CsvReader::Step CsvReader::next() {
  if (!started_) {
    started_ = true;
    skipByteOrderMark();
  }
  bytes_.clear();
  fieldEnds_.clear();
  fields_.clear();
  for (;;) {
    const int c = peek();
    if (c == kEnd) return Step::End;
    if (c != '\n' && c != '\r') break;
    ++position_;
    takeLineEnd(c);
  }
  rowLine_ = line_;
  plainLine_ = takePlainLine();
  if (plainLine_) return Step::Row;
  for (;;) {
    if (peek() == '"') {
      ++position_;
      if (!takeQuoted()) return Step::QuoteNotEnded;
    }
    // Whatever follows a closing quote, up to the field's end, is taken as
    // it stands, as is a quote within an unquoted field.
    takeUnquoted();
    fieldEnds_.push_back(bytes_.size());
    const int c = peek();
    if (c == kEnd) break;
    ++position_;
    if (c != ',') {
      takeLineEnd(c);
      break;
    }
  }
  std::size_t begin = 0;
  for (const std::size_t end : fieldEnds_) {
    fields_.emplace_back(bytes_.data() + begin, end - begin);
    begin = end;
  }
  return Step::Row;
}

}  // namespace tambro
