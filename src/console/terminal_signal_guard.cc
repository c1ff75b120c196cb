#include "console/terminal_signal_guard.h"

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

// Only while the program holds the terminal: a program stopped and sent to
// the background must not reset the mode of whatever now owns it.
bool ownsTerminal() {
  return terminalGuarded && tcgetpgrp(guardedFd) == getpgrp();
}

void setTerminalMode(const termios& mode) {
  if (ownsTerminal()) tcsetattr(guardedFd, TCSANOW, &mode);
}

void restoreOriginalMode() { setTerminalMode(originalMode); }

void reapplyActiveMode() { setTerminalMode(activeMode); }

}  // namespace

void installTerminalSignalGuard() {
  setSignalHooks(restoreOriginalMode, reapplyActiveMode);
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

}  // namespace tambro
