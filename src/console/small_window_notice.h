// The notice shown instead of the page while the window is too small for
// it: its text, broken at spaces into lines that fit the window's width,
// so no word is cut in two by the terminal's wrap.
#ifndef TAMBRO_CONSOLE_SMALL_WINDOW_NOTICE_H_
#define TAMBRO_CONSOLE_SMALL_WINDOW_NOTICE_H_

#include <string>

namespace tambro {

// The notice for a window of `columns` by `rows`, its lines joined by "\n";
// a word longer than the width is a line of its own.
std::string smallWindowNotice(int columns, int rows);

}  // namespace tambro

#endif  // TAMBRO_CONSOLE_SMALL_WINDOW_NOTICE_H_
