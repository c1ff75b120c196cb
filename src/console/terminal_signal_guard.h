// The terminal's part of the signal guard. While the console keeps the
// keyboard in its own mode, a signal that ends or stops the program gives
// the terminal its saved mode back, and continuing after a stop sets the
// console's mode again; both only while the program is in the terminal's
// foreground, so a program stopped and sent to the background never resets
// the mode of whatever owns the terminal now. The signals themselves are
// the system's signal guard; this part is called from its handlers.
#ifndef TAMBRO_CONSOLE_TERMINAL_SIGNAL_GUARD_H_
#define TAMBRO_CONSOLE_TERMINAL_SIGNAL_GUARD_H_

#include <termios.h>

namespace tambro {

// Installs the system's signal guard with the terminal's part in it.
void installTerminalSignalGuard();

// The terminal on `fd` is to get `original` back when a signal ends or
// stops the program, and `active` again when it continues.
void guardTerminalMode(int fd, const termios& original, const termios& active);
void releaseTerminalMode();

}  // namespace tambro

#endif  // TAMBRO_CONSOLE_TERMINAL_SIGNAL_GUARD_H_
