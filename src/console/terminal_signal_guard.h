// The terminal's part of the signal guard. While the console keeps the
// keyboard in its own mode, a signal that ends or stops the program gives
// the terminal its saved mode back, and continuing after a stop sets the
// console's mode again; a signal that ends the program with the page's
// cursor after text on its line then writes a line end, so the shell's
// prompt starts a line of its own. All of it only while the program is in
// the terminal's foreground, so a program stopped and sent to the
// background never resets the mode of whatever owns the terminal now.
// Nothing here waits for the terminal: the mode is set without draining
// the output, and the line end is left out when the terminal has no room
// for it, so a window that stopped reading never holds the end back. The
// signals themselves are the system's signal guard; this part is called
// from its handlers.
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

// The page on the terminal `fd` has its cursor after text on its line
// (true), or at the start of a line, as the output written so far left it.
// No line end is written on a stop: the page goes on where it was.
void guardLineEnd(int fd, bool cursorAfterText);

}  // namespace tambro

#endif  // TAMBRO_CONSOLE_TERMINAL_SIGNAL_GUARD_H_
