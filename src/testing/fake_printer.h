// A printer for tests: keeps every finished job's bytes, in order, or
// refuses them all as a failing spooler would.
#ifndef TAMBRO_TESTING_FAKE_PRINTER_H_
#define TAMBRO_TESTING_FAKE_PRINTER_H_

#include <string>
#include <vector>

#include "system/printer.h"

namespace tambro {

class FakePrinter : public PrinterStream {
 public:
  void write(std::string_view bytes) override {
    if (bytes.empty()) return;  // as the spooler: no bytes, no job
    open_ = true;
    pending_ += bytes;
  }
  [[nodiscard]] Status endJob(std::string_view /*title*/) override {
    if (!open_) return {};
    open_ = false;
    if (!refusal_.empty()) {
      pending_.clear();
      return refusedBecause("lp", refusal_);
    }
    jobs_.push_back(std::move(pending_));
    pending_.clear();
    return {};
  }
  // From now on every job is refused with this reason.
  void refuseJobs(std::string reason) { refusal_ = std::move(reason); }
  const std::vector<std::string>& jobs() const { return jobs_; }
  // What an unfinished job holds so far.
  const std::string& pending() const { return pending_; }

 private:
  bool open_ = false;
  std::string pending_;
  std::vector<std::string> jobs_;
  std::string refusal_;
};

}  // namespace tambro

#endif  // TAMBRO_TESTING_FAKE_PRINTER_H_
