#include "system/processor_count.h"

#include <sched.h>

#include <thread>

namespace tambro {

std::size_t usableProcessorCount() {
  cpu_set_t processors;
  CPU_ZERO(&processors);
  // taskset, a container's cpuset or a batch system may give the process
  // fewer processors than the machine has.
  if (sched_getaffinity(0, sizeof processors, &processors) == 0) {
    const int count = CPU_COUNT(&processors);
    if (count > 0) return static_cast<std::size_t>(count);
  }
  const unsigned machine = std::thread::hardware_concurrency();
  return machine > 0 ? machine : 1;
}

}  // namespace tambro
