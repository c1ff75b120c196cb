// How many processors this process may run on: the threads worth starting
// for work that splits, whatever the machine has beyond its affinity mask.
#ifndef TAMBRO_SYSTEM_PROCESSOR_COUNT_H_
#define TAMBRO_SYSTEM_PROCESSOR_COUNT_H_

#include <cstddef>

namespace tambro {

// At least 1.
std::size_t usableProcessorCount();

}  // namespace tambro

#endif  // TAMBRO_SYSTEM_PROCESSOR_COUNT_H_
