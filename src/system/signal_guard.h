// What the program must undo when a signal ends or stops it, and redo when
// it continues. This is the system's part: the one list of guarded signals
// (every catchable signal whose default action ends the program, the crash
// signals too, the stop and the continue), their dispositions, the removal
// of a half-made temporary file, and the re-raise that lets each signal
// take its default course, so Ctrl-C still ends the program as killed by
// SIGINT and a crash still leaves its core dump. What the terminal needs
// is the console's part (console/terminal_signal_guard.h), called from the
// handlers through the hooks registered here. The handlers use
// async-signal-safe calls only.
#ifndef TAMBRO_SYSTEM_SIGNAL_GUARD_H_
#define TAMBRO_SYSTEM_SIGNAL_GUARD_H_

#include <signal.h>

namespace tambro {

// Installs the handlers once; later calls do nothing. A signal ignored at
// start stays ignored.
void installSignalGuard();

// Why a handler is about to leave: the signal ends the program, or stops
// it, and it may be continued where it was.
enum class Departure { End, Stop };

// The handlers call `leaving` before a signal ends or stops the program and
// `resumed` after a stop and on SIGCONT; either may be null. Both run
// inside a handler: async-signal-safe calls only.
void setSignalHooks(void (*leaving)(Departure), void (*resumed)());

// SIGCONT and SIGWINCH mean the terminal's picture of the page may be gone
// or no longer fit the window. Their handlers only note it: this
// descriptor becomes readable, for a wait to poll beside the keyboard (-1
// when there is none), and takeScreenEvents empties it, true when anything
// was noted.
int screenEventDescriptor();
bool takeScreenEvents();

// `path` (kept by the caller until released) is removed if a signal ends
// the program before releaseTemporaryFile.
void guardTemporaryFile(const char* path);
void releaseTemporaryFile();

// Holds back a set of signals for its lifetime, then puts the signal mask
// back as it was.
class SignalsHeld {
 public:
  explicit SignalsHeld(const sigset_t& held);
  ~SignalsHeld();
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  sigset_t previous_;
};

// The signals that end the program from outside (SIGINT, SIGTERM, SIGHUP,
// ...), so that none falls between making a file that must not outlive the
// program and arranging for its removal.
class EndingSignalsHeld : public SignalsHeld {
 public:
  EndingSignalsHeld();
};

// Every guarded signal, the stop and the continue too: no handler runs
// while the terminal's mode is being changed.
class GuardedSignalsHeld : public SignalsHeld {
 public:
  GuardedSignalsHeld();
};

}  // namespace tambro

#endif  // TAMBRO_SYSTEM_SIGNAL_GUARD_H_
