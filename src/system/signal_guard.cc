#include "system/signal_guard.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace tambro {
namespace {

// What the handlers may touch: written by the program outside any handler,
// read inside them.
std::atomic<const char*> temporaryPath{nullptr};
static_assert(std::atomic<const char*>::is_always_lock_free,
              "the handlers read the path without a lock");

// The write end of the pipe that notes a change of the screen for the
// waits; -1 while there is none.
volatile sig_atomic_t screenEventWriteFd = -1;
int screenEventReadFd = -1;

using LeavingHook = void (*)(Departure);
using ResumedHook = void (*)();
std::atomic<LeavingHook> leavingHook{nullptr};
std::atomic<ResumedHook> resumedHook{nullptr};
static_assert(std::atomic<LeavingHook>::is_always_lock_free &&
                  std::atomic<ResumedHook>::is_always_lock_free,
              "the handlers read the hooks without a lock");

void callLeaving(Departure departure) {
  if (const LeavingHook call = leavingHook.load()) call(departure);
}

void callResumed() {
  if (const ResumedHook call = resumedHook.load()) call();
}

// The signals whose default action ends the program and that arrive from
// outside it; the real-time signals join them (see forEachGuardedSignal).
// SIGXFSZ is not among them: the program ignores it for the whole run and
// sees a failed write instead.
constexpr int kEndingSignals[] = {
    SIGHUP,  SIGINT,  SIGQUIT,   SIGTERM, SIGUSR1, SIGUSR2, SIGALRM,
    SIGPIPE, SIGXCPU, SIGVTALRM, SIGPROF, SIGPOLL, SIGPWR,  SIGSTKFLT};
// The signals a fault of the program itself raises; they end it with a
// core dump, and still do after the terminal is restored.
constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL,
                                 SIGABRT, SIGSYS, SIGTRAP};

void onEndingSignal(int signalNumber);
void onCrashSignal(int signalNumber);
void onStopSignal(int signalNumber);
void onContinueSignal(int signalNumber);
void onResizeSignal(int signalNumber);

enum class Guard { UnlessIgnored, Always };

// The one list of the signals the program guards, each with its handler.
template <typename Visit>
void forEachGuardedSignal(Visit visit) {
  for (int signalNumber : kEndingSignals)
    visit(signalNumber, onEndingSignal, Guard::UnlessIgnored);
  for (int signalNumber = SIGRTMIN; signalNumber <= SIGRTMAX; ++signalNumber)
    visit(signalNumber, onEndingSignal, Guard::UnlessIgnored);
  for (int signalNumber : kCrashSignals)
    visit(signalNumber, onCrashSignal, Guard::UnlessIgnored);
  visit(SIGTSTP, onStopSignal, Guard::UnlessIgnored);
  // A continued program must be resumed even when it was started with
  // SIGCONT ignored; ignoring it never kept a process stopped.
  visit(SIGCONT, onContinueSignal, Guard::Always);
  // Ends nothing, but is noted for the waits as a continue is.
  visit(SIGWINCH, onResizeSignal, Guard::Always);
}

bool isCrashSignal(int signalNumber) {
  for (int crash : kCrashSignals)
    if (crash == signalNumber) return true;
  return false;
}

// Every guarded signal, for holding them back.
sigset_t guardedSet() {
  sigset_t set;
  sigemptyset(&set);
  forEachGuardedSignal(
      [&set](int signalNumber, auto, Guard) { sigaddset(&set, signalNumber); });
  return set;
}

sigset_t endingSet() {
  sigset_t set;
  sigemptyset(&set);
  forEachGuardedSignal([&set](int signalNumber, void (*handler)(int), Guard) {
    if (handler == onEndingSignal) sigaddset(&set, signalNumber);
  });
  return set;
}

// Set up before the first handler runs, so the handlers only read it.
sigset_t handlerMask;

void setDisposition(int signalNumber, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  // One handler at a time: an ending signal never cuts into a stop.
  action.sa_mask = handlerMask;
  action.sa_flags = SA_RESTART;
  // A stack overflow is a crash too; its handler needs a stack of its own.
  if (handler != SIG_DFL && isCrashSignal(signalNumber))
    action.sa_flags |= SA_ONSTACK;
  sigaction(signalNumber, &action, nullptr);
}

void unblock(int signalNumber) {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, signalNumber);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
}

// Only a note for the waits: a full pipe already holds one.
void noteScreenEvent() {
  const int fd = screenEventWriteFd;
  if (fd < 0) return;
  const char note = 'x';
  [[maybe_unused]] const ssize_t written = write(fd, &note, 1);
}

// Undo what must not outlive the program, then end as killed by the signal.
void endBySignal(int signalNumber) {
  callLeaving(Departure::End);
  if (const char* path = temporaryPath.load()) unlink(path);
  setDisposition(signalNumber, SIG_DFL);
  unblock(signalNumber);
  raise(signalNumber);
}

void onEndingSignal(int signalNumber) { endBySignal(signalNumber); }

// The same undoing, with the same async-signal-safe calls. The raise ends
// the program at once with the default action, a core dump included; a
// fault that raise somehow survived recurs on return and then meets the
// default action too.
void onCrashSignal(int signalNumber) { endBySignal(signalNumber); }

// SIGTSTP: undo as for an ending, stop, and on waking up redo and stand
// ready for the next stop. The kernel does not stop an orphaned process
// group (no job-control shell above it), and then the raise returns at
// once; the program must be resumed all the same.
void onStopSignal(int) {
  const int savedErrno = errno;
  callLeaving(Departure::Stop);
  setDisposition(SIGTSTP, SIG_DFL);
  unblock(SIGTSTP);
  raise(SIGTSTP);
  setDisposition(SIGTSTP, onStopSignal);
  callResumed();
  // Noted here too: the raise threw away a SIGCONT sent meanwhile.
  noteScreenEvent();
  errno = savedErrno;
}

// Others may have used the terminal while the program was stopped: the
// page is to be painted again.
void onContinueSignal(int) {
  const int savedErrno = errno;
  callResumed();
  noteScreenEvent();
  errno = savedErrno;
}

void onResizeSignal(int) {
  const int savedErrno = errno;
  noteScreenEvent();
  errno = savedErrno;
}

void openScreenEventPipe() {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) return;
  screenEventReadFd = ends[0];
  screenEventWriteFd = ends[1];
}

// A signal that the program was started with ignored (nohup, a background
// job of a shell without job control) stays ignored.
void install(int signalNumber, void (*handler)(int), Guard guard) {
  struct sigaction current {};
  if (sigaction(signalNumber, nullptr, &current) != 0) return;
  if (guard == Guard::UnlessIgnored && current.sa_handler == SIG_IGN) return;
  setDisposition(signalNumber, handler);
}

void installCrashStack() {
  static char stack[64 * 1024];
  stack_t alternate{};
  alternate.ss_sp = stack;
  alternate.ss_size = sizeof stack;
  sigaltstack(&alternate, nullptr);
}

}  // namespace

void installSignalGuard() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  handlerMask = guardedSet();
  installCrashStack();
  openScreenEventPipe();
  forEachGuardedSignal(install);
}

void setSignalHooks(void (*leaving)(Departure), void (*resumed)()) {
  leavingHook.store(leaving);
  resumedHook.store(resumed);
}

int screenEventDescriptor() { return screenEventReadFd; }

bool takeScreenEvents() {
  if (screenEventReadFd < 0) return false;
  bool any = false;
  char notes[64];
  for (;;) {
    const ssize_t got = read(screenEventReadFd, notes, sizeof notes);
    if (got > 0) {
      any = true;
      continue;
    }
    if (got < 0 && errno == EINTR) continue;
    return any;
  }
}

void guardTemporaryFile(const char* path) { temporaryPath.store(path); }

void releaseTemporaryFile() { temporaryPath.store(nullptr); }

SignalsHeld::SignalsHeld(const sigset_t& held) {
  sigprocmask(SIG_BLOCK, &held, &previous_);
}

SignalsHeld::~SignalsHeld() { sigprocmask(SIG_SETMASK, &previous_, nullptr); }

EndingSignalsHeld::EndingSignalsHeld() : SignalsHeld(endingSet()) {}

GuardedSignalsHeld::GuardedSignalsHeld() : SignalsHeld(guardedSet()) {}

}  // namespace tambro
