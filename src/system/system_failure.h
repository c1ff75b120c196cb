// A request that the operating system did not carry out, in one shape for
// every service here (the data file store, the print spooler, the file
// opens): the call that failed and the reason, in the C library's words
// where an error number gives it. The pages that tell the user of a
// failure show its reason.
#ifndef TAMBRO_SYSTEM_SYSTEM_FAILURE_H_
#define TAMBRO_SYSTEM_SYSTEM_FAILURE_H_

#include <cstring>
#include <string>
#include <utility>

namespace tambro {

struct SystemFailure {
  // The call or program that failed ("open", "fsync", "lp"); empty when the
  // request was refused before any call, by a rule of the program's own.
  std::string call;
  // Its errno; 0 where no error number says why (a name that is not a
  // regular file, the spooler's own complaint, a rule of the program).
  int error = 0;
  // Why, in words for the user.
  std::string reason;
};

// `call` failed with `error`: the reason is the C library's text for it.
// The call is a plain literal, so that naming it can never change errno
// before it is read.
inline SystemFailure callFailed(const char* call, int error) {
  return {call, error, std::strerror(error)};
}

// A refusal that no error number describes.
inline SystemFailure refusedBecause(const char* call, std::string reason) {
  return {call, 0, std::move(reason)};
}

}  // namespace tambro

#endif  // TAMBRO_SYSTEM_SYSTEM_FAILURE_H_
