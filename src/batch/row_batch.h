// Rows of a CSV file taken out of the reader, a thousand at a time, so
// that another thread may compute them while the reader goes on: each
// row's fields, the line it starts on, and whether it was a plain line.
#ifndef TAMBRO_BATCH_ROW_BATCH_H_
#define TAMBRO_BATCH_ROW_BATCH_H_

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "csv/csv_reader.h"

namespace tambro {

class RowBatch {
 public:
  // A batch is full at this many rows, or at this many bytes of fields:
  // some hundreds of microseconds of work, so that handing batches over
  // costs little beside it, in memory that the rows' number does not
  // change. One row longer than that is a batch of its own.
  static constexpr std::size_t kRows = 1024;
  static constexpr std::size_t kBytes = 96 * 1024;

  // The reader's last row, copied. A plain line is kept whole, commas and
  // all, so that runs of its fields can still be copied at once.
  void add(const CsvReader& reader);
  void clear();

  std::size_t size() const { return rows_.size(); }
  bool full() const { return rows_.size() >= kRows || bytes_.size() >= kBytes; }

  std::size_t lineNumber(std::size_t row) const { return rows_[row].line; }
  bool plainLine(std::size_t row) const { return rows_[row].plainLine; }
  // The row's fields, into `fields`; valid while the batch is unchanged.
  void fieldsOf(std::size_t row, std::vector<std::string_view>* fields) const;

 private:
  struct Row {
    std::size_t line = 0;
    std::size_t firstField = 0;  // in fieldEnds_
    std::size_t start = 0;       // of its first field, in bytes_
    bool plainLine = false;
  };

  std::string bytes_;
  std::vector<std::size_t> fieldEnds_;  // each field's end in bytes_
  std::vector<Row> rows_;
};

}  // namespace tambro

#endif  // TAMBRO_BATCH_ROW_BATCH_H_
