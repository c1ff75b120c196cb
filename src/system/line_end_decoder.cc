#include "system/line_end_decoder.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <bit>

namespace tambro {

std::size_t decodeLineEnds(const char* from, std::size_t length, char* to) {
  std::size_t in = 0;
  std::size_t out = 0;
#if defined(__SSE2__)
  // Sixteen bytes are copied at a time; where they hold a CR, the copy
  // keeps those before it and starts again at the CR, or just past it when
  // an LF follows. A line of a data file holds one CR, so a line costs its
  // length in sixteens and one step more.
  const __m128i carriageReturn = _mm_set1_epi8('\r');
  while (in + 16 <= length) {
    const __m128i bytes =
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + in));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + out), bytes);
    const auto returns = static_cast<unsigned>(
        _mm_movemask_epi8(_mm_cmpeq_epi8(bytes, carriageReturn)));
    if (returns == 0) {
      in += 16;
      out += 16;
      continue;
    }
    const auto before = static_cast<std::size_t>(std::countr_zero(returns));
    in += before;
    out += before;
    if (in + 1 < length && from[in + 1] == '\n') {
      ++in;  // the CR goes; the LF is copied next
    } else {
      ++in;  // the CR stays, already copied
      ++out;
    }
  }
#endif
  for (; in < length; ++in) {
    if (from[in] == '\r' && in + 1 < length && from[in + 1] == '\n') continue;
    to[out++] = from[in];
  }
  return out;
}

}  // namespace tambro
