// A console for tests: it answers from a script, as a pipe would (waitKey
// takes one byte, a line runs to "\n"), and records what the program shows
// as one transcript, with the screen operations written as markers:
//   <CLS> clearScreen   <HOME> homeCursor   <AT r,c> moveCursor
//   <ERR:text> standard error   <KEY> a key wait   <LINE> a line read
// When the script runs out, the next read raises EndOfInput.
#ifndef TAMBRO_TESTING_FAKE_CONSOLE_H_
#define TAMBRO_TESTING_FAKE_CONSOLE_H_

#include <string>

#include "console/console.h"

namespace tambro {

class FakeConsole : public ConsoleScreen {
 public:
  explicit FakeConsole(std::string script = "") : script_(std::move(script)) {}

  void write(std::string_view text) override { transcript_ += text; }
  void writeError(std::string_view text) override;
  void clearScreen() override { transcript_ += "<CLS>"; }
  void homeCursor() override { transcript_ += "<HOME>"; }
  void moveCursor(std::uint8_t row, std::uint8_t column) override;
  std::uint8_t waitKey() override;
  CharacterSet characterSet() const override { return characterSet_; }
  int columns() const override { return columns_; }

  void setCharacterSet(CharacterSet set) { characterSet_ = set; }
  void setColumns(int columns) { columns_ = columns; }
  // Adds answers to the end of the script.
  void type(std::string_view more) { script_ += more; }
  const std::string& transcript() const { return transcript_; }
  void clearTranscript() { transcript_.clear(); }
  // What the script still holds, unread.
  std::string unread() const { return script_.substr(position_); }

 protected:
  TypedLine readDeviceLine(std::size_t capacity) override;
  void flushOutput() override {}

 private:
  std::string script_;
  std::size_t position_ = 0;
  std::string transcript_;
  CharacterSet characterSet_ = CharacterSet::Utf8;
  int columns_ = 80;
};

}  // namespace tambro

#endif  // TAMBRO_TESTING_FAKE_CONSOLE_H_
