/*
 * Forwards writes to an output until its status shows a failure.
 */
#include "csv/told_output.h"

#include "csv/line_message.h"

namespace tambro {

void ToldOutput::writeBoth(std::string_view first, std::string_view second) {
  if (!status_) return;
  if (second.empty())
    output_.write(first);
  else
    output_.writeBoth(first, second);
  // Keeping the failed status makes later calls return at the first test, so one failure gives one
  // message.
  status_ = output_.status();
  if (!status_) messages_.write(nameMessage(name_, status_.failure().reason));
}

}  // namespace tambro
