// What the program must undo when a signal ends or stops it: the terminal's
// saved mode goes back, and a half-made temporary file is removed. Every
// catchable signal whose default action ends the program is guarded, the
// crash signals too. The handlers use async-signal-safe calls only and then
// let the signal take its default course, so Ctrl-C still ends the program
// as killed by SIGINT and a crash still leaves its core dump.
#ifndef TAMBRO_SYSTEM_SIGNAL_GUARD_H_
#define TAMBRO_SYSTEM_SIGNAL_GUARD_H_

#include <signal.h>
#include <termios.h>

namespace tambro {

// Installs the handlers once; later calls do nothing. A signal ignored at
// start stays ignored.
void installSignalGuard();

// The terminal on `fd` is to get `original` back when a signal ends or
// stops the program, and `active` again when it continues.
void guardTerminalMode(int fd, const termios& original, const termios& active);
void releaseTerminalMode();

// `path` (kept by the caller until released) is removed if a signal ends
// the program before releaseTemporaryFile.
void guardTemporaryFile(const char* path);
void releaseTemporaryFile();

// Holds back the signals that end the program from outside (SIGINT,
// SIGTERM, SIGHUP, ...) for its lifetime, so that none falls between making
// a file that must not outlive the program and arranging for its removal.
class EndingSignalsHeld {
 public:
  EndingSignalsHeld();
  ~EndingSignalsHeld();
  EndingSignalsHeld(const EndingSignalsHeld&) = delete;
  EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;

 private:
  sigset_t previous_;
};

// Holds back every guarded signal, the stop and the continue too, for its
// lifetime: no handler runs while the terminal's mode is being changed.
class GuardedSignalsHeld {
 public:
  GuardedSignalsHeld();
  ~GuardedSignalsHeld();
  GuardedSignalsHeld(const GuardedSignalsHeld&) = delete;
  GuardedSignalsHeld& operator=(const GuardedSignalsHeld&) = delete;

 private:
  sigset_t previous_;
};

}  // namespace tambro

#endif  // TAMBRO_SYSTEM_SIGNAL_GUARD_H_
