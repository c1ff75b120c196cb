// The rule of which values a meter reading takes, the same for a value
// typed at a prompt and one read from a file of readings.
#ifndef TAMBRO_FLOW_ACCEPTED_READING_H_
#define TAMBRO_FLOW_ACCEPTED_READING_H_

#include <optional>

namespace tambro {

// The seven quantities of a MeterReading, one by one.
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

#endif  // TAMBRO_FLOW_ACCEPTED_READING_H_
