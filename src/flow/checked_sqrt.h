// The guarded arithmetic of the flow computation. A negative root gives 0 and
// counts one domain error instead of a NaN, and the computation goes on. A
// value that cannot be formed as a finite number is taken as 0, so no
// infinity or NaN ever reaches a factor, the screen or a data file.
#ifndef TAMBRO_FLOW_CHECKED_SQRT_H_
#define TAMBRO_FLOW_CHECKED_SQRT_H_

#include <cmath>

namespace tambro {

struct DomainErrors {
  unsigned count = 0;
};

// In the header: every flow takes six roots.
inline double checkedSqrt(double x, DomainErrors& errors) {
  if (x < 0) {
    ++errors.count;
    return 0.0;
  }
  return std::sqrt(x);
}

// x itself when it is finite; 0 for an infinity or a NaN, which a division
// by zero or an overflow leaves behind. A factor of 0 makes the flow 0,
// which the results report takes for an unacceptable entry.
inline double finiteOrZero(double x) { return std::isfinite(x) ? x : 0.0; }

}  // namespace tambro

#endif  // TAMBRO_FLOW_CHECKED_SQRT_H_
