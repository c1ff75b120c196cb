// Storing computed rows into the gas data files their `file` column names,
// as the dialogue's store does (the same record line, append, tail repair
// and header check), but with each row's own date. Rows that follow each
// other for one file go in one append of at most kRowsPerAppend records,
// all or none, so that memory stays bounded and a file is locked and made
// durable once per run of rows instead of once per row.
#ifndef TAMBRO_BATCH_ROW_STORE_H_
#define TAMBRO_BATCH_ROW_STORE_H_

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "batch/row_computation.h"

namespace tambro {

inline constexpr std::size_t kRowsPerAppend = 4096;

// A row to store: where it is from, and the file and names it gives.
struct RowToStore {
  std::size_t line = 0;  // the line the row starts on, for its message
  std::string_view file;
  std::string_view operatorName;
  std::string_view wellName;
};

class RowStore {
 public:
  // `refuse` hears of each row not stored: its line and the reason.
  using Refusal =
      std::function<void(std::size_t line, const std::string& reason)>;
  RowStore(std::optional<CharacterSet> messageTerminal, Refusal refuse);

  // Stores the row, or keeps it for the append of its run of rows; a row
  // for another file first stores the rows kept.
  void add(const RowToStore& row, const ComputedRow& computed);
  // Stores the rows kept, before a message about a later row or the end.
  void flush();
  // True when a row was not stored.
  bool anyNotStored() const { return anyNotStored_; }

 private:
  struct Kept {
    std::size_t line;
    std::string well;  // cut as the header page cuts it
    std::string recordLine;
  };
  void notStored(std::size_t line, const std::string& reason);
  std::string quoted(std::string_view text) const;

  std::optional<CharacterSet> messageTerminal_;
  Refusal refuse_;
  std::string file_;  // of the rows kept
  std::string head_;  // a new file's, from the first row kept
  std::vector<Kept> kept_;
  bool anyNotStored_ = false;
};

}  // namespace tambro

#endif  // TAMBRO_BATCH_ROW_STORE_H_
