// The line ends of a text file made one: each CR LF becomes the LF alone,
// so the reader and everything after it see a line end as '\n'. A CR that
// no LF follows is a character of its line and stays.
#ifndef TAMBRO_SYSTEM_LINE_END_DECODER_H_
#define TAMBRO_SYSTEM_LINE_END_DECODER_H_

#include <cstddef>

namespace tambro {

// Copies the `length` bytes at `from` to `to`, dropping each CR that an LF
// right after it within them follows, and gives how many bytes it wrote.
// `to` has room for `length` bytes and does not overlap `from`: the copy
// goes sixteen bytes at a time and writes ahead of what it keeps.
std::size_t decodeLineEnds(const char* from, std::size_t length, char* to);

}  // namespace tambro

#endif  // TAMBRO_SYSTEM_LINE_END_DECODER_H_
