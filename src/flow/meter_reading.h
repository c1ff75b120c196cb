// A meter reading: the seven measured quantities the flow is computed from,
// and the rule of which values a reading takes, the same for a value typed
// at a prompt and one read from a file of readings.
#ifndef TAMBRO_FLOW_METER_READING_H_
#define TAMBRO_FLOW_METER_READING_H_

#include <optional>

namespace tambro {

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

enum class QuantityField {
  TubeSize,
  OrificeSize,
  BasePressure,
  SpecificGravity,
  FlowingTemperature,
  StaticPressure,
  Differential,
};

// The value a quantity takes from a number, or none when the number is
// refused: 0 is no reading, except 0 F, an ordinary winter temperature,
// which is taken without its sign so that -0 is shown and stored as 0.
// Negative numbers pass; the flow computation decides what they give.
[[nodiscard]] inline std::optional<double> acceptedReading(QuantityField field,
                                                           double number) {
  if (number != 0) return number;
  if (field == QuantityField::FlowingTemperature) return 0.0;
  return std::nullopt;
}

}  // namespace tambro

#endif  // TAMBRO_FLOW_METER_READING_H_
