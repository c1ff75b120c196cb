/*
 * Sends a sink's bytes through writeAll and reports failure as a SystemFailure.
 */
#include "system/byte_sink.h"

#include <cerrno>

#include "system/posix_io.h"

namespace tambro {

std::optional<SystemFailure> DescriptorSink::write(std::string_view bytes) {
  if (writeAll(fd_, bytes)) return std::nullopt;
  // A call added before this could overwrite errno.
  return callFailed("write", errno);
}

}  // namespace tambro
