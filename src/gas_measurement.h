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
#include "flow/flow_result.h"
#include "flow/meter_reading.h"

namespace tambro {

// The capacity of a name field: up to 61 characters.
inline constexpr std::size_t kNameFieldCapacity = 61;

struct RunHeader {
  std::string operatorName;  // at most kNameFieldCapacity bytes
  std::string wellName;      // well or lease name, at most kNameFieldCapacity
  CalendarDate date;         // read once at start-up, never changed after
};

struct GasMeasurement {
  RunHeader header;
  MeterReading reading;
  FlowFactors factors;
};

}  // namespace tambro

#endif  // TAMBRO_GAS_MEASUREMENT_H_
