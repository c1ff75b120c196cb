// The printer stream: what a print request writes is gathered into one
// print job, and the job goes to the printer only when the request ends it.
// A request that is abandoned half-way (the program ends) prints nothing.
#ifndef TAMBRO_SYSTEM_PRINTER_H_
#define TAMBRO_SYSTEM_PRINTER_H_

#include <string_view>

#include "system/byte_sink.h"

namespace tambro {

// Its writes add bytes to the open job, opening one if none is open. Line
// ends are single LF bytes and pages end with a form feed; nothing is
// translated.
class PrinterStream : public ByteSink {
 public:
  // Hands the open job to the printer, named `title` in its queue, and
  // waits until it has taken it or refused it. Without an open job this
  // does nothing and goes through: no empty job is ever made.
  [[nodiscard]] virtual Status endJob(std::string_view title) = 0;
};

}  // namespace tambro

#endif  // TAMBRO_SYSTEM_PRINTER_H_
