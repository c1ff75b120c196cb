// Reading RFC 4180 CSV one row at a time, in memory that grows with the
// longest row and never with the number of rows. Fields are separated by
// commas and may stand in double quotes, with "" for a quote and any line
// end inside; CR LF, a lone LF and a lone CR all end a line. A UTF-8 byte
// order mark at the very start is passed over, and empty lines are skipped.
#ifndef TAMBRO_CSV_CSV_READER_H_
#define TAMBRO_CSV_CSV_READER_H_

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "system/text_file_reader.h"

namespace tambro {

class CsvReader {
 public:
  enum class Step {
    Row,           // fields() and lineNumber() hold the row
    End,           // no more rows
    QuoteNotEnded  // the text ends inside a quoted field of the row that
                   // starts on lineNumber(); the row is not given
  };

  explicit CsvReader(ByteSource& source);
  CsvReader(const CsvReader&) = delete;
  CsvReader& operator=(const CsvReader&) = delete;

  [[nodiscard]] Step next();

  // The fields of the last row, their quotes taken off; valid until next().
  std::span<const std::string_view> fields() const { return fields_; }
  // The line on which the last row starts, counting from 1.
  std::size_t lineNumber() const { return rowLine_; }
  // True when the last row was one line without a quote or a CR in it: no
  // field of it then holds a byte that a writer would quote.
  bool plainLine() const { return plainLine_; }

 private:
  static constexpr int kEnd = -1;

  int peek() {
    if (position_ < end_) return static_cast<unsigned char>(block_[position_]);
    return refill() ? static_cast<unsigned char>(block_[position_]) : kEnd;
  }
  bool refill();
  void skipByteOrderMark();
  bool takePlainLine();
  // Takes a line end that starts with `c` (already taken): CR LF is one.
  void takeLineEnd(int c);
  // Appends the bytes up to the next one that ends an unquoted field.
  void takeUnquoted();
  // Takes a quoted field's text after its opening quote; false when the
  // text ends first.
  bool takeQuoted();

  ByteSource& source_;
  std::vector<char> block_;
  std::size_t position_ = 0;
  std::size_t end_ = 0;
  bool sourceEnded_ = false;
  bool started_ = false;
  std::size_t line_ = 1;  // the line of the next byte
  std::size_t rowLine_ = 0;
  bool plainLine_ = false;
  std::string bytes_;  // the row's fields, one after the other
  std::vector<std::size_t> fieldEnds_;
  std::vector<std::string_view> fields_;
};

}  // namespace tambro

#endif  // TAMBRO_CSV_CSV_READER_H_
