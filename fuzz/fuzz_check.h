// What the fuzz targets share: a property that does not hold stops the run
// at once with a message, so the fuzzer keeps the input that broke it.
#ifndef TAMBRO_FUZZ_FUZZ_CHECK_H_
#define TAMBRO_FUZZ_FUZZ_CHECK_H_

#include <cstdio>
#include <cstdlib>

#define FUZZ_CHECK(condition)                                                  \
  do {                                                                         \
    if (!(condition)) {                                                        \
      std::fprintf(stderr, "%s:%d: property broken: %s\n", __FILE__, __LINE__, \
                   #condition);                                                \
      std::abort();                                                            \
    }                                                                          \
  } while (false)

#endif  // TAMBRO_FUZZ_FUZZ_CHECK_H_
