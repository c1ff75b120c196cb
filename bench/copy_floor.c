/* The copy floor of the listing benchmark: standard input to standard
 * output in blocks of 64 KiB, read(2) and write(2) and nothing else, the
 * least any program that writes out the bytes of a file can do. */
#include <errno.h>
#include <unistd.h>

enum { kBlock = 64 * 1024 };

static int writeAll(const char* data, ssize_t length) {
  while (length > 0) {
    const ssize_t put = write(STDOUT_FILENO, data, (size_t)length);
    if (put < 0) {
      if (errno == EINTR) continue;
      return -1;
    }
    data += put;
    length -= put;
  }
  return 0;
}

int main(void) {
  static char block[kBlock];
  for (;;) {
    const ssize_t got = read(STDIN_FILENO, block, sizeof block);
    if (got == 0) return 0;
    if (got < 0) {
      if (errno == EINTR) continue;
      return 1;
    }
    if (writeAll(block, got) != 0) return 1;
  }
}
