#include "console/console.h"

#include <string>

#include "numbers/decimal_number.h"
#include "text/cut_to_field.h"

namespace tambro {
namespace {

// A formatted read holds at most this much of one line; the rest of a
// longer line is thrown away.
constexpr std::size_t kInputBufferCapacity = 4096;

}  // namespace

void ConsoleScreen::newPage() {
  clearScreen();
  homeCursor();
}

void ConsoleScreen::printCentred(std::string_view text) {
  // The base is 78, not 80: the title sits one column left of true centre.
  const std::ptrdiff_t length = static_cast<std::ptrdiff_t>(text.size());
  const std::ptrdiff_t spaces = length < 78 ? (78 - length) / 2 : 0;
  write(std::string(static_cast<std::size_t>(spaces), ' '));
  write(text);
}

TypedLine ConsoleScreen::readLine(std::size_t capacity) {
  if (pendingInput_.empty()) return readDeviceLine(capacity);
  // The buffer holds at most one line, and always its line end.
  std::size_t end = pendingInput_.find('\n');
  if (end == std::string::npos) end = pendingInput_.size();
  TypedLine line;
  line.text = pendingInput_.substr(0, end);
  line.overflowed = cutToField(line.text, capacity);
  pendingInput_.erase(0, end + 1);
  return line;
}

std::optional<unsigned> ConsoleScreen::readUnsigned(int maxDigits) {
  for (;;) {
    std::size_t start = 0;
    while (start < pendingInput_.size() && isReadSpace(pendingInput_[start]))
      ++start;
    pendingInput_.erase(0, start);
    if (!pendingInput_.empty()) break;
    // Only white space so far: an Enter alone keeps the question waiting.
    pendingInput_ = readDeviceLine(kInputBufferCapacity).text + '\n';
  }
  const LeadingDigits digits =
      leadingDigits(pendingInput_, static_cast<std::size_t>(maxDigits));
  if (digits.count == 0) return std::nullopt;
  pendingInput_.erase(0, digits.count);
  return digits.value;
}

void ConsoleScreen::flushAll() {
  flushOutput();
  pendingInput_.clear();
}

}  // namespace tambro
