/*
 * Takes square roots, testing the sign before std::sqrt could return NaN.
 */
#include "flow/checked_sqrt.h"

#include <cmath>

namespace tambro {

double checkedSqrt(double x, DomainErrors& errors) {
  if (x < 0) {
    ++errors.count;
    return 0.0;
  }
  return std::sqrt(x);
}

}  // namespace tambro
