// What the program must undo when a signal ends or stops it: the terminal's
// saved mode goes back, and a half-made temporary file is removed. The
// handlers use async-signal-safe calls only and then let the signal take
// its default course, so Ctrl-C still ends the program as killed by SIGINT.
#ifndef TAMBRO_CONSOLE_SIGNAL_GUARD_H_
#define TAMBRO_CONSOLE_SIGNAL_GUARD_H_

#include <termios.h>

namespace tambro {

// Installs the handlers for SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGTSTP and
// SIGCONT once; later calls do nothing.
void installSignalGuard();

// The terminal on `fd` is to get `original` back when a signal ends or
// stops the program, and `active` again when it continues.
void guardTerminalMode(int fd, const termios& original, const termios& active);
void releaseTerminalMode();

// `path` (kept by the caller until released) is removed if a signal ends
// the program before releaseTemporaryFile.
void guardTemporaryFile(const char* path);
void releaseTemporaryFile();

}  // namespace tambro

#endif  // TAMBRO_CONSOLE_SIGNAL_GUARD_H_
