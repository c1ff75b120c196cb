/*
 * Answers both kinds of read from one script through one shared position, so key waits and line
 * reads use it up in the order they are made. Each read records its marker before it checks for
 * the end, so a read that throws EndOfInput still shows in the transcript.
 */
#include "testing/fake_console.h"

#include "text/cut_to_field.h"

namespace tambro {

void FakeConsole::writeError(std::string_view text) {
  transcript_ += "<ERR:";
  transcript_ += text;
  transcript_ += ">";
}

void FakeConsole::moveCursor(std::uint8_t row, std::uint8_t column) {
  transcript_ +=
      "<AT " + std::to_string(row) + "," + std::to_string(column) + ">";
}

std::uint8_t FakeConsole::waitKey() {
  transcript_ += "<KEY>";
  if (position_ >= script_.size()) throw EndOfInput{};
  return static_cast<std::uint8_t>(script_[position_++]);
}

TypedLine FakeConsole::readDeviceLine(std::size_t capacity) {
  transcript_ += "<LINE>";
  if (position_ >= script_.size()) throw EndOfInput{};
  std::size_t end = script_.find('\n', position_);
  if (end == std::string::npos) end = script_.size();
  TypedLine line;
  line.text = script_.substr(position_, end - position_);
  if (!line.text.empty() && line.text.back() == '\r') line.text.pop_back();
  // The "\r" is gone by now, so "abcd\r\n" fits a capacity of 4 and does not count as overflowed.
  line.overflowed = cutToField(line.text, capacity);
  // Steps over the "\n", but stops at the script's size when the last line has none: past it,
  // substr in unread() would throw.
  position_ = end < script_.size() ? end + 1 : end;
  return line;
}

}  // namespace tambro
