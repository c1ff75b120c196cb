// The printer stream: what a print request writes is gathered into one
// print job, and the job goes to the printer only when the request ends it.
// A request that is abandoned half-way (the program ends) prints nothing.
#ifndef TAMBRO_SYSTEM_PRINTER_H_
#define TAMBRO_SYSTEM_PRINTER_H_

#include <optional>
#include <string_view>

#include "system/system_failure.h"

namespace tambro {

class PrinterStream {
 public:
  virtual ~PrinterStream() = default;
  // Adds bytes to the open job, opening one if none is open. Line ends are
  // single LF bytes and pages end with a form feed; nothing is translated.
  virtual void write(std::string_view bytes) = 0;
  // Hands the open job to the printer, named `title` in its queue, and
  // waits until it has taken it or refused it. Gives nothing when the
  // printer took it, else why it did not. Without an open job this does
  // nothing and reports success: no empty job is ever made.
  virtual std::optional<SystemFailure> endJob(std::string_view title) = 0;
};

}  // namespace tambro

#endif  // TAMBRO_SYSTEM_PRINTER_H_
