/*
 * Both pages share one layout: a fixed headline on row 10, the reason on row 11 and a prompt on
 * row 14. showFailure draws it and leaves the key to its caller, which either turns it into a yes
 * or no or drops it.
 */
#include "dialogue/failure_pages.h"

#include <cstdint>
#include <string>

#include "dialogue/yes_key.h"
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

// A reason may quote another program's output: no byte of it may act on
// the terminal, and it stays on its row.
std::string printable(const ConsoleScreen& console, std::string_view reason) {
  return printableText(reason, console.characterSet(), LineEnds::Mark);
}

void showFailure(ConsoleScreen& console, std::string_view what,
                 std::string_view reason, std::string_view question) {
  console.newPage();
  console.moveCursor(10, 5);
  console.write(what);
  console.moveCursor(11, 5);
  // Only the reason is converted; the headline and the prompt are constants of this file and go
  // out as they stand.
  console.write(printable(console, reason));
  console.moveCursor(14, 5);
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
