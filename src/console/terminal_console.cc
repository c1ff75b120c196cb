#include "console/terminal_console.h"

#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "console/ecma48.h"
#include "console/screen_operations.h"
#include "console/small_window_notice.h"
#include "console/terminal_signal_guard.h"
#include "console/written_text.h"
#include "system/posix_io.h"
#include "system/signal_guard.h"
#include "text/cut_to_field.h"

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

// Where standard output stands in its file, for the writes that end at its
// pages; none on a terminal. Anywhere but a file, a start of 0 does no harm.
std::optional<std::size_t> outputFileOffset() {
  if (isatty(kStandardOutput) == 1) return std::nullopt;
  const off_t start = lseek(kStandardOutput, 0, SEEK_CUR);
  return start > 0 ? static_cast<std::size_t>(start) : 0;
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
  // Ctrl-C stays the kernel's break. Ctrl-\ is a key like any other
  // (byte 1Ch), not a quit that would end the run in the middle of a page.
  mode.c_lflag |= ISIG;
  mode.c_cc[VQUIT] = _POSIX_VDISABLE;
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

// The terminal description says whether the terminal takes control
// sequences at all; "dumb", or none, takes none.
bool termTakesSequences() {
  const char* term = std::getenv("TERM");
  return term != nullptr && *term != '\0' && std::strcmp(term, "dumb") != 0;
}

OutputColumn columnOf(const PageModel::Cursor& cursor) {
  return OutputColumn{cursor.column, cursor.wrapPending};
}

// One read of one byte of standard input. A hang-up (EIO) and a closed
// descriptor count as its end too.
enum class ByteRead { Got, Ended, Again };

ByteRead readOneByte(char& byte) {
  const ssize_t got = ::read(kStandardInput, &byte, 1);
  if (got == 1) return ByteRead::Got;
  if (got == 0) return ByteRead::Ended;
  if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)
    return ByteRead::Again;
  return ByteRead::Ended;
}

}  // namespace

TerminalConsole::TerminalConsole()
    : characterSet_(characterSetOfLocale()),
      cells_(characterSet_ == CharacterSet::Utf8),
      output_(screen_, outputFileOffset()) {
  installTerminalSignalGuard();
  outputIsTerminal_ = isatty(kStandardOutput) == 1;
  controlSequences_ = termTakesSequences();
  if (isatty(kStandardInput) == 1) setKeyboardMode();
  window_ = windowSize();
  if (!outputIsTerminal_) {
    plainCursor_.emplace(cells_);
    return;
  }
  page_.emplace(std::max(kScreenColumns, window_.columns), cells_);
  // Before the first page: a window too small for it gets the notice.
  takeScreenEvents();
  if (drawsWithSequences() && tooSmall(window_)) {
    waitForLargeWindow();
    repaintPage();
  }
}

TerminalConsole::~TerminalConsole() {
  flushOutput();
  if (modeSet_) restoreKeyboardMode();
  if (page_ && !plainPosition().atLineStart) {
    // "\n": the terminal's output processing makes it CR LF.
    writeAll(kStandardOutput, "\n");
    guardLineEnd(kStandardOutput, false);
  }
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
  followWritten(text);
  output_.write(text);
}

void TerminalConsole::ScreenSink::write(std::string_view bytes) {
  // Cut short by a signal, the write may have left the cursor anywhere.
  if (console_.page_) guardLineEnd(kStandardOutput, true);
  writeAll(kStandardOutput, bytes);
  console_.noteLineStart();
}

void TerminalConsole::ScreenSink::writeBoth(std::string_view first,
                                            std::string_view second) {
  if (console_.page_) guardLineEnd(kStandardOutput, true);
  writeAll(kStandardOutput, first, second);
  console_.noteLineStart();
}

void TerminalConsole::writeError(std::string_view text) {
  flushOutput();
  writeAll(kStandardError, text);
  // On a terminal both streams usually share the screen, and the line is
  // part of the page.
  if (page_ && isatty(kStandardError) == 1) {
    followWrittenText(*page_, text);
    noteLineStart();
  }
}

void TerminalConsole::clearScreen() {
  if (drawsWithSequences())
    draw(ScreenOperations().clearScreen());
  else
    newPlainPage();
}

void TerminalConsole::homeCursor() { moveCursor(0, 0); }

void TerminalConsole::moveCursor(std::uint8_t row, std::uint8_t column) {
  if (drawsWithSequences())
    draw(ScreenOperations().moveTo(row, column));
  else
    movePlainCursor(row, column);
}

TerminalConsole::PlainPosition TerminalConsole::plainPosition() const {
  if (page_) {
    const PageModel::Cursor& cursor = page_->cursor();
    return {cursor.row, cursor.column,
            cursor.column == 0 && !cursor.wrapPending};
  }
  return {plainCursor_->row(), plainCursor_->column(),
          plainCursor_->atLineStart()};
}

// Without control sequences a new page starts on a fresh line, which
// becomes its row 0.
void TerminalConsole::newPlainPage() {
  // "\n": a terminal's output processing makes it CR LF.
  if (!plainPosition().atLineStart) output_.write("\n");
  if (page_)
    page_.emplace(page_->columns(), cells_);
  else
    plainCursor_->newPage();
}

// Down to a later row by line ends, then out to the column by spaces;
// nothing goes back up or left.
void TerminalConsole::movePlainCursor(int row, int column) {
  const PlainPosition cursor = plainPosition();
  if (row > cursor.row) {
    write(std::string(static_cast<std::size_t>(row - cursor.row), '\n') +
          std::string(static_cast<std::size_t>(column), ' '));
  } else if (row == cursor.row && column > cursor.column) {
    write(std::string(static_cast<std::size_t>(column - cursor.column), ' '));
  }
}

std::uint8_t TerminalConsole::waitKey() {
  flushOutput();
  return inputIsTerminal_ ? waitTerminalKey() : waitPlainByte();
}

TypedLine TerminalConsole::readDeviceLine(std::size_t capacity) {
  flushOutput();
  return inputIsTerminal_ ? readTerminalLine(capacity)
                          : readPlainLine(capacity);
}

void TerminalConsole::followWritten(std::string_view text) {
  if (page_)
    followWrittenText(*page_, text);
  else
    plainCursor_->follow(text);
}

void TerminalConsole::draw(const ScreenOperations& operations) {
  page_->follow(operations);
  output_.write(terminalBytes(operations));
}

void TerminalConsole::flushOutput() { output_.flush(); }

void TerminalConsole::noteLineStart() const {
  if (page_) guardLineEnd(kStandardOutput, !plainPosition().atLineStart);
}

TerminalConsole::WindowSize TerminalConsole::windowSize() const {
  // The size of the terminal the page is shown on; the keyboard's own when
  // only that one is a terminal, for the echo.
  winsize size{};
  const int fd = outputIsTerminal_ ? kStandardOutput : kStandardInput;
  WindowSize window;
  if (ioctl(fd, TIOCGWINSZ, &size) != 0) return window;
  // A terminal that reports no size (0 by 0) gets the page's own.
  if (size.ws_col > 0) window.columns = size.ws_col;
  if (size.ws_row > 0) window.rows = size.ws_row;
  return window;
}

bool TerminalConsole::tooSmall(const WindowSize& size) {
  return size.columns < kScreenColumns || size.rows < kLeastWindowRows;
}

EchoTerminal TerminalConsole::echoTerminal() const {
  EchoTerminal terminal;
  terminal.columns = page_ ? page_->columns() : std::max(1, window_.columns);
  terminal.cells = cells_;
  terminal.controlSequences = controlSequences_;
  return terminal;
}

// Runs in the waits when the signal handlers have noted a continue or a
// resize: the size is read again, and the page painted again when the
// window holds it, or the notice shown until it does.
void TerminalConsole::serviceScreen() {
  if (!takeScreenEvents()) return;
  window_ = windowSize();
  if (!drawsWithSequences()) return;  // nothing can be painted again
  waitForLargeWindow();
  repaintPage();
}

// Reads no key meanwhile: keys typed stay with the terminal, in order, and
// Ctrl-C is the kernel's and still ends the program.
void TerminalConsole::waitForLargeWindow() {
  while (tooSmall(window_)) {
    const int events = screenEventDescriptor();
    if (events < 0) return;  // no way to hear of a resize
    guardLineEnd(kStandardOutput, true);
    writeAll(kStandardOutput,
             std::string(kClearScreen) + cursorPosition(0, 0) +
                 smallWindowNotice(window_.columns, window_.rows));
    pollfd ready{events, POLLIN, 0};
    while (poll(&ready, 1, -1) < 0 && errno == EINTR) {
    }
    takeScreenEvents();
    window_ = windowSize();
  }
}

// The page from its model, at the window's width now; a line being typed
// is typed again over the page as it was when the line began, so it wraps
// at the new width and its cursor is where its text ends.
void TerminalConsole::repaintPage() {
  flushOutput();
  const int columns = std::max(kScreenColumns, window_.columns);
  if (typedLine_ != nullptr && pageBeforeLine_) {
    *page_ = *pageBeforeLine_;
    page_->resize(columns);
    ScreenOperations echo;
    *typedLine_ =
        typedLine_->retypedAt(columnOf(page_->cursor()), echoTerminal(), echo);
    page_->follow(echo);
  } else {
    page_->resize(columns);
  }
  guardLineEnd(kStandardOutput, true);
  writeAll(kStandardOutput, terminalBytes(page_->repaint()));
  noteLineStart();
}

bool TerminalConsole::readInputByte(char& byte) {
  for (;;) {
    pollfd ready[2] = {{kStandardInput, POLLIN, 0},
                       {screenEventDescriptor(), POLLIN, 0}};
    if (poll(ready, 2, -1) < 0) {
      if (errno == EINTR) continue;
      ready[0].revents = POLLIN;  // let the read tell what is wrong
    }
    // A repaint first: the bytes typed meanwhile stay queued and keep
    // their order.
    if (ready[1].revents != 0) {
      serviceScreen();
      continue;
    }
    if (ready[0].revents == 0) continue;
    switch (readOneByte(byte)) {
      case ByteRead::Got:
        return true;
      case ByteRead::Ended:
        return false;
      case ByteRead::Again:
        continue;
    }
  }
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
  LineEditor editor(page_ ? columnOf(page_->cursor()) : keyboardEchoColumn_,
                    echoTerminal());
  if (page_) {
    pageBeforeLine_ = *page_;
    typedLine_ = &editor;
  }
  struct Forget {
    TerminalConsole& console;
    ~Forget() {
      console.typedLine_ = nullptr;
      console.pageBeforeLine_.reset();
    }
  } forget{*this};

  while (editor.status() == LineEditor::Status::Editing) {
    const KeyPress press = nextKeyPress();
    const ScreenOperations shown = editor.press(press);
    if (shown.empty()) continue;
    if (page_) {
      draw(shown);
      flushOutput();
    } else {
      keyboardEchoColumn_ = editor.cursor();
      writeAll(kStandardInput, terminalBytes(shown));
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

KeyPress TerminalConsole::nextKeyPress() {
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
