#include "console/terminal_signal_guard.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>

#include "system/signal_guard.h"

namespace tambro {
namespace {

// What the handlers may touch: written by the program outside any handler,
// read inside them. The terminal's modes are copied in while the flag is
// down, so a handler never sees half a copy.
volatile sig_atomic_t terminalGuarded = 0;
int guardedFd = -1;
termios originalMode;
termios activeMode;
volatile sig_atomic_t pageFd = -1;
volatile sig_atomic_t pageCursorAfterText = 0;

// Only while the program holds the terminal: a program stopped and sent to
// the background must not reset the mode of whatever now owns it.
bool ownsTerminal() {
  return terminalGuarded && tcgetpgrp(guardedFd) == getpgrp();
}

// A write from the background could stop the program inside the handler.
// The line end goes through a descriptor of its own that never waits: a
// terminal that has stopped reading (a frozen window, Ctrl-S) must not keep
// the program from ending, and the descriptor the shell shares stays as it
// is. A page's fd in the foreground is the controlling terminal, which
// /dev/tty names.
void writeLineEnd() {
  const int fd = pageFd;
  if (fd < 0 || !pageCursorAfterText || tcgetpgrp(fd) != getpgrp()) return;
  const int unwaiting =
      open("/dev/tty", O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (unwaiting < 0) return;
  [[maybe_unused]] const ssize_t written = write(unwaiting, "\n", 1);
  close(unwaiting);
}

void setTerminalMode(const termios& mode) {
  if (ownsTerminal()) tcsetattr(guardedFd, TCSANOW, &mode);
}

void leaveTerminal(Departure departure) {
  setTerminalMode(originalMode);
  if (departure == Departure::End) writeLineEnd();
}

void reapplyActiveMode() { setTerminalMode(activeMode); }

}  // namespace

void installTerminalSignalGuard() {
  setSignalHooks(leaveTerminal, reapplyActiveMode);
  installSignalGuard();
}

void guardTerminalMode(int fd, const termios& original, const termios& active) {
  terminalGuarded = 0;
  std::atomic_signal_fence(std::memory_order_seq_cst);
  guardedFd = fd;
  originalMode = original;
  activeMode = active;
  std::atomic_signal_fence(std::memory_order_seq_cst);
  terminalGuarded = 1;
}

void releaseTerminalMode() { terminalGuarded = 0; }

void guardLineEnd(int fd, bool cursorAfterText) {
  pageCursorAfterText = cursorAfterText ? 1 : 0;
  pageFd = fd;
}

}  // namespace tambro
