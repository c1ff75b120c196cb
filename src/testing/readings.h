// For tests: meter readings that many tests start from, and a text of a
// reading that names every field. Readings are written by field name:
// MeterReading holds the temperature before the gravity, while the chain of
// prompts asks the gravity first, and a list by position would hide a swap.
#ifndef TAMBRO_TESTING_READINGS_H_
#define TAMBRO_TESTING_READINGS_H_

#include <sstream>
#include <string>

#include "gas_measurement.h"

namespace tambro {

// The worked example of the factor method: the 4-inch tube with the 2-inch
// bore (Fb 842.12, b 0.0395), base pressure 14.73 psia, 60 degrees F,
// gravity 0.6, 100 psia and 25 inches of water; Fpb, Ftf, Fpv and Y are
// exactly 1, and the flow is about 1305.637 mcfd.
inline constexpr MeterReading kWorkedExampleReading{
    .tubeSize = 4,
    .orificeSize = 2.0,
    .basePressure = 14.73,
    .flowingTemperature = 60,
    .specificGravity = 0.6,
    .staticPressure = 100,
    .differential = 25,
};

// A pair of sizes that is not in the orifice factor table: the 4-inch tube
// goes from the 2.75-inch bore straight to the 3.0-inch one. A reading with
// it has no orifice factor and so no flow, while every other factor is
// still formed.
struct TubeAndBore {
  double tubeSize;
  double orificeSize;
};
inline constexpr TubeAndBore kPairNotInTable{.tubeSize = 4,
                                             .orificeSize = 2.875};

// The worked example with the pair that has no row.
inline constexpr MeterReading kReadingWithoutARow{
    .tubeSize = kPairNotInTable.tubeSize,
    .orificeSize = kPairNotInTable.orificeSize,
    .basePressure = 14.73,
    .flowingTemperature = 60,
    .specificGravity = 0.6,
    .staticPressure = 100,
    .differential = 25,
};

// The reading of the stored-record examples, whose record line is
// "3-7-1991     4        1.500     515    50     60   0.650       1234"
// when the computation gives 515 psia and 1234.2 mcfd.
inline constexpr MeterReading kStoredRecordReading{
    .tubeSize = 4,
    .orificeSize = 1.5,
    .basePressure = 14.73,
    .flowingTemperature = 60,
    .specificGravity = 0.65,
    .staticPressure = 515,
    .differential = 50,
};

// `reading` with one field changed.
inline MeterReading readingWith(MeterReading reading,
                                double MeterReading::*field, double value) {
  reading.*field = value;
  return reading;
}

// Every field by name, so that a failed comparison of two readings says
// which field differs.
inline std::string readingText(const MeterReading& r) {
  std::ostringstream text;
  text.precision(17);
  text << "tube " << r.tubeSize << ", orifice " << r.orificeSize << ", base "
       << r.basePressure << ", temperature " << r.flowingTemperature
       << ", gravity " << r.specificGravity << ", static " << r.staticPressure
       << ", differential " << r.differential;
  return text.str();
}

}  // namespace tambro

#endif  // TAMBRO_TESTING_READINGS_H_
