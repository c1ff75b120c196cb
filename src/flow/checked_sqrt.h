// The square root of the flow computation. A negative argument gives 0 and
// counts one domain error instead of a NaN, and the computation goes on; the
// caller shows kDomainErrorLine once for each error counted.
#ifndef TAMBRO_FLOW_CHECKED_SQRT_H_
#define TAMBRO_FLOW_CHECKED_SQRT_H_

#include <string_view>

namespace tambro {

// The line the screen shows, on standard error, for each negative root.
inline constexpr std::string_view kDomainErrorLine = "sqrt: DOMAIN error\r\n";

struct DomainErrors {
  unsigned count = 0;
};

double checkedSqrt(double x, DomainErrors& errors);

}  // namespace tambro

#endif  // TAMBRO_FLOW_CHECKED_SQRT_H_
