/*
 * Checks acceptedReading against a table of fields and numbers: zeros of either sign, negative
 * values and one barely above zero.
 */
#include "flow/accepted_reading.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace tambro {
namespace {

TEST(AcceptedReadingTest, ZeroIsNoReadingButZeroDegrees) {
  using enum QuantityField;
  // 1e-300 is taken because only an exact zero is refused.
  const struct {
    QuantityField field;
    double number;
    std::optional<double> taken;
  } cases[] = {
      {TubeSize, 0.0, std::nullopt},     {SpecificGravity, -0.0, std::nullopt},
      {Differential, 0.0, std::nullopt}, {StaticPressure, -100, -100},
      {BasePressure, 1e-300, 1e-300},    {FlowingTemperature, 0.0, 0.0},
      {FlowingTemperature, -20, -20},
  };
  for (const auto& c : cases) {
    // -0.0 == 0.0 holds, so this comparison can't see the sign; hence the signbit check after the
    // loop.
    EXPECT_EQ(acceptedReading(c.field, c.number), c.taken)
        << static_cast<int>(c.field) << " " << c.number;
  }
  // 0 F typed as "-0" is taken as a plain 0.
  EXPECT_FALSE(std::signbit(*acceptedReading(FlowingTemperature, -0.0)));
}

}  // namespace
}  // namespace tambro
