// The printer stream on the system print spooler: each job is gathered in
// an unnamed temporary file and handed, when it ends, to `lp -s` found on
// PATH, so the user's printer is lp's own choice (its default destination,
// LPDEST or PRINTER). Nothing of lp reaches the screen: a spooler that is
// missing or refuses the job is reported by the job's outcome, in lp's own
// first line of complaint where it gave one.
#ifndef TAMBRO_SYSTEM_LP_PRINTER_H_
#define TAMBRO_SYSTEM_LP_PRINTER_H_

#include "system/posix_io.h"
#include "system/printer.h"

namespace tambro {

class LpPrinter : public PrinterStream {
 public:
  LpPrinter();
  ~LpPrinter() override;  // an unfinished job is dropped, not printed

  LpPrinter(const LpPrinter&) = delete;
  LpPrinter& operator=(const LpPrinter&) = delete;

  void write(std::string_view bytes) override;
  [[nodiscard]] Status status() const override { return jobStatus_; }
  [[nodiscard]] Status endJob(std::string_view title) override;

 private:
  void dropJob();

  FileDescriptor job_;  // the open job's file, unnamed
  // Why the open job lost bytes; such a job is not printed.
  Status jobStatus_;
};

}  // namespace tambro

#endif  // TAMBRO_SYSTEM_LP_PRINTER_H_
