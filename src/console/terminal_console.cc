#include "console/terminal_console.h"

#include <poll.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "console/terminal_signal_guard.h"
#include "system/posix_io.h"
#include "system/signal_guard.h"

namespace tambro {
namespace {

constexpr int kStandardInput = 0;
constexpr int kStandardOutput = 1;
constexpr int kStandardError = 2;

// An Escape with nothing after it within this time is the Escape key
// itself. A terminal sends the bytes of one key in one burst, but a slow or
// loaded link may split them; 300 ms keeps them one key, and a lone Escape
// still answers without a wait the user notices.
constexpr int kSequenceTimeoutMs = 300;

// Output is gathered until the program waits; a page far larger than any
// the dialogue writes goes out early.
constexpr std::size_t kOutputBufferLimit = 64 * 1024;

// SGR reset first, so the erased screen takes the terminal's plain colours.
constexpr char kClearScreen[] = "\x1b[0m\x1b[2J";

// One byte of standard input; false at its end. A hang-up (EIO) and a
// closed descriptor count as the end too.
bool readInputByte(char& byte) {
  for (;;) {
    const ssize_t got = ::read(kStandardInput, &byte, 1);
    if (got == 1) return true;
    if (got == 0) return false;
    if (errno == EINTR) continue;
    if (errno == EAGAIN || errno == EWOULDBLOCK) {
      pollfd ready{kStandardInput, POLLIN, 0};
      poll(&ready, 1, -1);
      continue;
    }
    return false;
  }
}

long long monotonicMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// True when standard input has a byte, or its end, within the given time.
bool inputWithin(int milliseconds) {
  const long long deadline = monotonicMilliseconds() + milliseconds;
  for (;;) {
    const long long left = deadline - monotonicMilliseconds();
    pollfd ready{kStandardInput, POLLIN, 0};
    const int result = poll(&ready, 1, left > 0 ? static_cast<int>(left) : 0);
    if (result > 0) return true;  // a byte, or the end that read will report
    if (result == 0) return false;
    if (errno != EINTR) return true;
  }
}

// The keyboard as the dialogue needs it for the whole run: one key at once
// without echo, and the keys that a cooked terminal would take for itself
// handed over as keys.
termios keyboardMode(const termios& saved) {
  termios mode = saved;
  // Enter gives 0Dh; Ctrl-S, Ctrl-Q and Ctrl-V are keys rather than flow
  // control and literal-next; all eight bits of UTF-8 bytes come through.
  mode.c_iflag &= ~static_cast<tcflag_t>(ICRNL | INLCR | IGNCR | IXON | ISTRIP);
  mode.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | IEXTEN);
  // Ctrl-C and Ctrl-\ stay the kernel's signals.
  mode.c_lflag |= ISIG;
  mode.c_cc[VMIN] = 1;
  mode.c_cc[VTIME] = 0;
  return mode;
}

// TCSANOW, never TCSAFLUSH: keys typed ahead must survive the change.
bool setTerminalMode(const termios& mode) {
  for (;;) {
    if (tcsetattr(kStandardInput, TCSANOW, &mode) == 0) return true;
    if (errno != EINTR) return false;
  }
}

}  // namespace

TerminalConsole::TerminalConsole() : characterSet_(characterSetOfLocale()) {
  installTerminalSignalGuard();
  screen_.fd = kStandardOutput;
  keyboardEcho_.fd = kStandardInput;
  outputIsTerminal_ = isatty(kStandardOutput) == 1;
  if (isatty(kStandardInput) == 1) setKeyboardMode();
}

TerminalConsole::~TerminalConsole() {
  flushEverything();
  if (modeSet_) restoreKeyboardMode();
}

void TerminalConsole::setKeyboardMode() {
  if (tcgetattr(kStandardInput, &savedMode_) != 0) return;
  activeMode_ = keyboardMode(savedMode_);
  // Guarded before the change, so a signal right after it still restores.
  guardTerminalMode(kStandardInput, savedMode_, activeMode_);
  if (!setTerminalMode(activeMode_)) {
    releaseTerminalMode();
    return;  // the terminal keeps its own mode and is read like a pipe
  }
  modeSet_ = true;
  inputIsTerminal_ = true;
}

void TerminalConsole::restoreKeyboardMode() {
  // Held off meanwhile, so a SIGCONT cannot set the mode again between the
  // restore and the release.
  GuardedSignalsHeld held;
  setTerminalMode(savedMode_);
  releaseTerminalMode();
  modeSet_ = false;
}

void TerminalConsole::write(std::string_view text) {
  screen_.pending += text;
  screen_.column.advance(text);
  if (screen_.pending.size() >= kOutputBufferLimit) flush(screen_);
}

void TerminalConsole::writeError(std::string_view text) {
  flushEverything();
  writeAll(kStandardError, text);
  // On a terminal both streams usually share the screen.
  if (outputIsTerminal_ && isatty(kStandardError) == 1)
    screen_.column.advance(text);
}

void TerminalConsole::clearScreen() {
  if (outputIsTerminal_) screen_.pending += kClearScreen;
}

void TerminalConsole::homeCursor() { moveCursor(0, 0); }

void TerminalConsole::moveCursor(std::uint8_t row, std::uint8_t column) {
  if (!outputIsTerminal_) return;
  // CUP counts rows and columns from 1.
  screen_.pending += "\x1b[" + std::to_string(row + 1) + ";" +
                     std::to_string(column + 1) + "H";
  screen_.column.moveTo(column);
}

std::uint8_t TerminalConsole::waitKey() {
  flushEverything();
  return inputIsTerminal_ ? waitTerminalKey() : waitPlainByte();
}

TypedLine TerminalConsole::readDeviceLine(std::size_t capacity) {
  flushEverything();
  return inputIsTerminal_ ? readTerminalLine(capacity)
                          : readPlainLine(capacity);
}

void TerminalConsole::flushOutput() { flushEverything(); }

void TerminalConsole::flush(Output& output) {
  if (output.pending.empty()) return;
  writeAll(output.fd, output.pending);
  output.pending.clear();
}

void TerminalConsole::flushEverything() {
  flush(screen_);
  flush(keyboardEcho_);
}

TerminalConsole::Output& TerminalConsole::echoOutput() {
  return outputIsTerminal_ ? screen_ : keyboardEcho_;
}

std::uint8_t TerminalConsole::waitTerminalKey() {
  if (pendingScanCode_) {
    const std::uint8_t scanCode = *pendingScanCode_;
    pendingScanCode_.reset();
    return scanCode;
  }
  const KeyPress press = nextKeyPress();
  if (press.key.code == 0) pendingScanCode_ = press.key.scanCode;
  return press.key.code;
}

std::uint8_t TerminalConsole::waitPlainByte() {
  char byte;
  if (!readInputByte(byte)) throw EndOfInput{};
  return static_cast<std::uint8_t>(byte);
}

TypedLine TerminalConsole::readTerminalLine(std::size_t capacity) {
  // The second code of a cursor key is never typed into a line.
  pendingScanCode_.reset();
  Output& echo = echoOutput();
  LineEditor editor(echo.column);
  while (editor.status() == LineEditor::Status::Editing) {
    const KeyPress press = nextKeyPress();
    const std::string shown = editor.press(press.bytes);
    echo.column = editor.cursor();
    if (!shown.empty()) {
      echo.pending += shown;
      flush(echo);
    }
  }
  if (editor.status() == LineEditor::Status::EndOfInput) throw EndOfInput{};
  TypedLine line;
  line.text = editor.text();
  const bool cut = cutToField(line.text, capacity);
  line.overflowed = cut || editor.dropped();
  return line;
}

// A line of a script: read byte by byte, so that nothing past its line end
// is taken from the pipe; LF or CR LF ends it.
TypedLine TerminalConsole::readPlainLine(std::size_t capacity) {
  TypedLine line;
  bool dropped = false;
  char byte;
  for (;;) {
    if (!readInputByte(byte)) {
      // A last line without a line end still counts as a line.
      if (line.text.empty() && !dropped) throw EndOfInput{};
      break;
    }
    if (byte == '\n') {
      if (!line.text.empty() && line.text.back() == '\r') line.text.pop_back();
      break;
    }
    if (line.text.size() < kTypedLineLimit)
      line.text += byte;
    else
      dropped = true;
  }
  const bool cut = cutToField(line.text, capacity);
  line.overflowed = cut || dropped;
  return line;
}

TerminalConsole::KeyPress TerminalConsole::nextKeyPress() {
  for (;;) {
    std::optional<DecodedKey> key = decodeKey(keyQueue_, !inputEnded_);
    if (!key && inputEnded_) throw EndOfInput{};
    if (!key) {
      // A sequence has begun, or nothing is there yet: wait for the rest of
      // it, but only a moment once it has begun.
      if (keyQueue_.empty() || inputWithin(kSequenceTimeoutMs)) {
        if (!readKeyboardByte()) inputEnded_ = true;
        continue;
      }
      key = decodeKey(keyQueue_, false);
    }
    KeyPress press{*key, keyQueue_.substr(0, key->length)};
    keyQueue_.erase(0, key->length);
    return press;
  }
}

bool TerminalConsole::readKeyboardByte() {
  char byte;
  if (!readInputByte(byte)) return false;
  keyQueue_ += byte;
  return true;
}

}  // namespace tambro
