// The one state record of a TAMBRO run: the run header, the meter reading
// typed by the operator and the factors last computed from it. Plain data:
// every number starts at 0 and both names empty, and a value changes only
// when the code that owns it writes it.
#ifndef TAMBRO_GAS_MEASUREMENT_H_
#define TAMBRO_GAS_MEASUREMENT_H_

#include <cstddef>
#include <cstdint>
#include <string>

#include "calendar/calendar_date.h"

namespace tambro {

// The capacity of a name field: up to 61 characters.
inline constexpr std::size_t kNameFieldCapacity = 61;

struct RunHeader {
  std::string operatorName;  // at most kNameFieldCapacity bytes
  std::string wellName;      // well or lease name, at most kNameFieldCapacity
  CalendarDate date;         // read once at start-up, never changed after
};

// The seven measured quantities, in the units of their prompts.
struct MeterReading {
  double tubeSize = 0;            // inches, nominal
  double orificeSize = 0;         // inches
  double basePressure = 0;        // psia
  double flowingTemperature = 0;  // degrees Fahrenheit
  double specificGravity = 0;     // air = 1
  double staticPressure = 0;      // psia
  double differential = 0;        // inches of water
};

// The factors of the AGA-3 factor method and the flow they give. Every
// number starts at 0; a computation writes all of them.
struct FlowFactors {
  double orificeFactor = 0;         // Fb, basic orifice factor
  double pressureFactor = 0;        // Fpb
  double gravityFactor = 0;         // Fg
  double temperatureFactor = 0;     // Ftf
  double absolutePressure = 0;      // P, psia: the static pressure as entered
  double reducedTemperature = 0;    // Tpr, pseudo-reduced temperature
  double reducedPressure = 0;       // Ppr, pseudo-reduced pressure
  double compressibility = 0;       // Z
  double supercompressibility = 0;  // Fpv
  double expansionFactor = 0;       // Y
  double reynoldsFactor = 0;        // Fr
  double rootDifferential = 0;      // square root of hw
  double rootPressure = 0;          // square root of P
  // C', cubic feet per hour at a root of hw x P of 1: the factors' product
  // Fb Fpb Ftf Fg Fpv Y Fr, left to right, that the daily volume continues.
  double hourlyConstant = 0;
  double dailyVolume = 0;  // Q, cubic feet per day: C' x 24 x root hw x root P
  double flowRate = 0;     // Qm, thousand cubic feet per day (mcfd)
};

struct GasMeasurement {
  RunHeader header;
  MeterReading reading;
  FlowFactors factors;
};

}  // namespace tambro

#endif  // TAMBRO_GAS_MEASUREMENT_H_
