/*
 * Writes to the descriptor only while status_ is good, and reads errno right after a failed
 * writeAll, before another call can change it.
 */
#include "system/byte_sink.h"

#include <cerrno>

#include "system/posix_io.h"

namespace tambro {

void DescriptorSink::write(std::string_view bytes) {
  if (status_ && !writeAll(fd_, bytes)) status_ = callFailed("write", errno);
}

void DescriptorSink::writeBoth(std::string_view first,
                               std::string_view second) {
  if (status_ && !writeAll(fd_, first, second))
    status_ = callFailed("write", errno);
}

}  // namespace tambro
