#include "dialogue/failure_pages.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "dialogue/yes_key.h"
#include "text/break_at_spaces.h"
#include "text/cell_width.h"
#include "text/printable_text.h"

namespace tambro {
namespace {

constexpr std::string_view kNotStored =
    "The measurement was not stored in that file:";
constexpr std::string_view kStoreElsewhere =
    "Store it in another file (y or n)? ";
constexpr std::string_view kNotPrinted =
    "The print-out did not reach the printer:";
constexpr std::string_view kAnyKey = "Any key to continue ";

// The reason stands from this column on its first row and on the rows
// under it, up to the row of the question.
constexpr std::uint8_t kReasonColumn = 5;
constexpr std::uint8_t kReasonRow = 11;
constexpr std::size_t kReasonRows = 3;

// A reason may quote another program's output: no byte of it may act on
// the terminal. A long one is broken at spaces onto the rows under its
// first, so that every word of it is seen; what passes the last is cut.
void writeReason(ConsoleScreen& console, std::string_view reason) {
  const CharacterSet set = console.characterSet();
  const std::vector<std::string> rows = breakAtSpaces(
      printableText(reason, set, LineEnds::Mark),
      console.columns() - kReasonColumn, CellWidths(set == CharacterSet::Utf8),
      LongWord::BrokenAtRowEnd);
  for (std::size_t i = 0; i < rows.size() && i < kReasonRows; ++i) {
    console.moveCursor(static_cast<std::uint8_t>(kReasonRow + i),
                       kReasonColumn);
    console.write(rows[i]);
  }
}

void showFailure(ConsoleScreen& console, std::string_view what,
                 std::string_view reason, std::string_view question) {
  console.newPage();
  console.moveCursor(10, kReasonColumn);
  console.write(what);
  writeReason(console, reason);
  console.moveCursor(14, kReasonColumn);
  console.write(question);
}

}  // namespace

bool askStoreElsewhere(ConsoleScreen& console, const SystemFailure& failure) {
  showFailure(console, kNotStored, failure.reason, kStoreElsewhere);
  return isYesKey(console.waitKey());
}

void showPrintFailure(ConsoleScreen& console, const SystemFailure& failure) {
  showFailure(console, kNotPrinted, failure.reason, kAnyKey);
  // The key only holds the page, so 'y' and 'n' act alike here.
  console.waitKey();
}

}  // namespace tambro
