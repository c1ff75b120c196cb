#include "dialogue/measurement_entry.h"

#include <gtest/gtest.h>

#include <string>

#include "testing/fake_console.h"

namespace tambro {
namespace {

TEST(ReadQuantityTest, RefusesAnAnswerLongerThanNineCharacters) {
  FakeConsole console("123456789\n1.23456e-3\n");
  EXPECT_EQ(readQuantity(console, "? "), 123456789);
  EXPECT_EQ(readQuantity(console, "? "), 0);
  EXPECT_EQ(console.unread(), "");  // the rest of the line is gone too
}

const char kChainPage[] =
    "<CLS><HOME>\n\n\n\n"
    "                Enter tube size- 2,3,4,6,8 inch. <LINE>\n"
    "                Enter orifice size  <LINE>\n"
    "                Enter contract base pressure <LINE>\n"
    "                Enter specific gravity <LINE>\n"
    "                Enter flowing temperature deg F <LINE>\n"
    "                Enter static pressure psia <LINE>\n"
    "                Enter differential inches <LINE>";

const char kErrorPage[] =
    "<CLS><HOME><AT 10,20>Incorrect entry, must be numeric.\n"
    "<AT 12,20>Enter any key to continue. \n<KEY>";

TEST(EnterMeasurementTest, AsksTheChainInOrder) {
  FakeConsole console("4\n2.0\n14.73\n0.6\n60\n-5\n25\n");
  MeterReading reading;
  enterMeasurement(console, reading);
  EXPECT_EQ(console.transcript(), kChainPage);
  EXPECT_EQ(reading.tubeSize, 4);
  EXPECT_EQ(reading.orificeSize, 2);
  EXPECT_EQ(reading.basePressure, 14.73);
  EXPECT_EQ(reading.specificGravity, 0.6);
  EXPECT_EQ(reading.flowingTemperature, 60);
  EXPECT_EQ(reading.staticPressure, -5);  // accepted: only 0 is refused
  EXPECT_EQ(reading.differential, 25);
}

TEST(EnterMeasurementTest, ARefusedSeventhValueRestartsFromTheTubeSize) {
  FakeConsole console(
      "4\n2\n14.73\n0.6\n60\n100\n0.0\nx"
      "8\n5.75\n15\n0.7\n70\n200\n1.5D2\n");
  MeterReading reading;
  enterMeasurement(console, reading);
  EXPECT_EQ(console.transcript(),
            std::string(kChainPage) + kErrorPage + kChainPage);
  EXPECT_EQ(reading.tubeSize, 8);
  EXPECT_EQ(reading.differential, 150);
}

TEST(ReenterQuantityTest, AsksTheSameQuantityUntilAccepted) {
  FakeConsole console("abc\nx15\n");
  MeterReading reading{4, 2, 14.73, 60, 0.6, 100, 25};
  reenterQuantity(console, reading, QuantityField::BasePressure);
  const std::string page =
      "<CLS><HOME>\n\n\n\n     Enter base pressure  <LINE>";
  EXPECT_EQ(console.transcript(), page + kErrorPage + page);
  const MeterReading expected{4, 2, 15, 60, 0.6, 100, 25};
  EXPECT_EQ(reading.basePressure, expected.basePressure);
  EXPECT_EQ(reading.tubeSize, expected.tubeSize);
  EXPECT_EQ(reading.orificeSize, expected.orificeSize);
  EXPECT_EQ(reading.flowingTemperature, expected.flowingTemperature);
  EXPECT_EQ(reading.specificGravity, expected.specificGravity);
  EXPECT_EQ(reading.staticPressure, expected.staticPressure);
  EXPECT_EQ(reading.differential, expected.differential);
}

}  // namespace
}  // namespace tambro
