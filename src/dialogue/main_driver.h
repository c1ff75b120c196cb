// The program's whole flow of control: the start-up pages, then for ever the
// choice between a listing of a gas data file and a new measurement, which
// runs through the run header, the seven quantities, the compute-show-edit
// loop and the store prompt. The driver owns the one GasMeasurement of the
// run and never clears it.
#ifndef TAMBRO_DIALOGUE_MAIN_DRIVER_H_
#define TAMBRO_DIALOGUE_MAIN_DRIVER_H_

#include "console/console.h"
#include "gas_measurement.h"
#include "system/clock.h"
#include "system/printer.h"

namespace tambro {

class MainDriver {
 public:
  MainDriver(ConsoleScreen& console, PrinterStream& printer, const Clock& clock)
      : console_(console), printer_(printer), clock_(clock) {}

  // Runs the dialogue; returns the exit status 0 when the edit menu ends
  // the run. EndOfInput passes through.
  int run();

  // Reads the date into the record, then the banner, notice and title.
  void showStartPages();
  // The header page: the operator and the well or lease name.
  void enterRunHeader();
  // The store prompt; on a yes the measurement goes to a gas data file, and
  // where that fails, on to another file while the user asks.
  void askStore();

  const GasMeasurement& measurement() const { return measurement_; }

 private:
  // True when the user asked for a new measurement.
  bool askChoice();
  // Computes and shows the results until the menu finishes the measurement
  // (true) or ends the run (false).
  bool computeShowEdit();

  ConsoleScreen& console_;
  PrinterStream& printer_;
  const Clock& clock_;
  GasMeasurement measurement_;
  // b of the last reading in the run whose sizes had a table row: a reading
  // without one takes it for its Reynolds number factor.
  double reynoldsConstant_ = 0;
};

}  // namespace tambro

#endif  // TAMBRO_DIALOGUE_MAIN_DRIVER_H_
