// The output of a run from the command line (an export, a statement, a
// batch computation): its first failure is told on the messages, once, as
// "tambro: NAME: REASON", and nothing more goes out after it.
#ifndef TAMBRO_CSV_TOLD_OUTPUT_H_
#define TAMBRO_CSV_TOLD_OUTPUT_H_

#include <string_view>

#include "system/byte_sink.h"

namespace tambro {

class ToldOutput : public ByteSink {
 public:
  // `name` is the output's in messages ("standard output").
  ToldOutput(ByteSink& output, std::string_view name, ByteSink& messages)
      : output_(output), name_(name), messages_(messages) {}

  void write(std::string_view bytes) override { writeBoth(bytes, {}); }
  void writeBoth(std::string_view first, std::string_view second) override;
  [[nodiscard]] Status status() const override { return status_; }

 private:
  ByteSink& output_;
  std::string_view name_;
  ByteSink& messages_;
  Status status_;
};

}  // namespace tambro

#endif  // TAMBRO_CSV_TOLD_OUTPUT_H_
