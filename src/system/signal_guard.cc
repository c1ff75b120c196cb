#include "system/signal_guard.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace tambro {
namespace {

// What the handlers may touch: written by the program outside any handler,
// read inside them. The terminal's modes are copied in while the flag is
// down, so a handler never sees half a copy.
volatile sig_atomic_t terminalGuarded = 0;
int guardedFd = -1;
termios originalMode;
termios activeMode;

std::atomic<const char*> temporaryPath{nullptr};
static_assert(std::atomic<const char*>::is_always_lock_free,
              "the handlers read the path without a lock");

constexpr int kEndingSignals[] = {SIGINT, SIGQUIT, SIGTERM, SIGHUP};
constexpr int kGuardedSignals[] = {SIGINT, SIGQUIT, SIGTERM,
                                   SIGHUP, SIGTSTP, SIGCONT};

// Only while the program holds the terminal: a program stopped and sent to
// the background must not reset the mode of whatever now owns it.
bool ownsTerminal() {
  return terminalGuarded && tcgetpgrp(guardedFd) == getpgrp();
}

void setTerminalMode(const termios& mode) {
  if (ownsTerminal()) tcsetattr(guardedFd, TCSANOW, &mode);
}

void setDisposition(int signalNumber, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  // One handler at a time: an ending signal never cuts into a stop.
  for (int guarded : kGuardedSignals) sigaddset(&action.sa_mask, guarded);
  action.sa_flags = SA_RESTART;
  sigaction(signalNumber, &action, nullptr);
}

void unblock(int signalNumber) {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, signalNumber);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
}

// SIGINT, SIGQUIT, SIGTERM, SIGHUP: undo, then end as killed by the signal.
void onEndingSignal(int signalNumber) {
  setTerminalMode(originalMode);
  if (const char* path = temporaryPath.load()) unlink(path);
  setDisposition(signalNumber, SIG_DFL);
  unblock(signalNumber);
  raise(signalNumber);
}

// SIGTSTP: give the terminal back as it was, stop, and on waking up set the
// program's mode again and stand ready for the next stop. The kernel does
// not stop an orphaned process group (no job-control shell above it), and
// then the raise returns at once; the mode must come back all the same.
void onStopSignal(int) {
  const int savedErrno = errno;
  setTerminalMode(originalMode);
  setDisposition(SIGTSTP, SIG_DFL);
  unblock(SIGTSTP);
  raise(SIGTSTP);
  setDisposition(SIGTSTP, onStopSignal);
  setTerminalMode(activeMode);
  errno = savedErrno;
}

void onContinueSignal(int) {
  const int savedErrno = errno;
  setTerminalMode(activeMode);
  errno = savedErrno;
}

// A signal that the program was started with ignored (nohup, a background
// job of a shell without job control) stays ignored.
void installUnlessIgnored(int signalNumber, void (*handler)(int)) {
  struct sigaction current {};
  if (sigaction(signalNumber, nullptr, &current) != 0) return;
  if (current.sa_handler == SIG_IGN) return;
  setDisposition(signalNumber, handler);
}

}  // namespace

void installSignalGuard() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  for (int signalNumber : kEndingSignals)
    installUnlessIgnored(signalNumber, onEndingSignal);
  installUnlessIgnored(SIGTSTP, onStopSignal);
  setDisposition(SIGCONT, onContinueSignal);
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

void guardTemporaryFile(const char* path) { temporaryPath.store(path); }

void releaseTemporaryFile() { temporaryPath.store(nullptr); }

EndingSignalsHeld::EndingSignalsHeld() {
  sigset_t held;
  sigemptyset(&held);
  for (int signalNumber : kEndingSignals) sigaddset(&held, signalNumber);
  sigprocmask(SIG_BLOCK, &held, &previous_);
}

EndingSignalsHeld::~EndingSignalsHeld() {
  sigprocmask(SIG_SETMASK, &previous_, nullptr);
}

}  // namespace tambro
