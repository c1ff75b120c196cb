#include "dialogue/edit_menu.h"

#include <gtest/gtest.h>

#include <string>

#include "dialogue/measurement_entry.h"
#include "testing/fake_console.h"
#include "testing/fake_printer.h"

namespace tambro {
namespace {

TEST(MenuKeyTest, EveryCodeHasItsClass) {
  for (int code = 0; code < 256; ++code) {
    MenuKeyClass expected;
    if (code == 'n' || code == 'N')
      expected = MenuKeyClass::Finish;
    else if (code == 'p' || code == 'P')
      expected = MenuKeyClass::Print;
    else if (code >= 0x31 && code <= 0x37)
      expected = MenuKeyClass::Reenter;
    else if (code >= 0x38)
      expected = MenuKeyClass::ShowAgain;
    else
      expected = MenuKeyClass::EndRun;  // 00h-30h: controls, space, ! to 0
    EXPECT_EQ(classifyMenuKey(static_cast<std::uint8_t>(code)), expected)
        << "code " << code;
  }
}

TEST(MenuKeyTest, DigitsFourAndFiveFollowTheResultsBlock) {
  EXPECT_EQ(quantityOfMenuKey('1'), QuantityField::TubeSize);
  EXPECT_EQ(quantityOfMenuKey('2'), QuantityField::OrificeSize);
  EXPECT_EQ(quantityOfMenuKey('3'), QuantityField::BasePressure);
  EXPECT_EQ(quantityOfMenuKey('4'), QuantityField::FlowingTemperature);
  EXPECT_EQ(quantityOfMenuKey('5'), QuantityField::SpecificGravity);
  EXPECT_EQ(quantityOfMenuKey('6'), QuantityField::StaticPressure);
  EXPECT_EQ(quantityOfMenuKey('7'), QuantityField::Differential);
}

TEST(EditMenuTest, KeysGiveTheirOutcomes) {
  struct Case {
    std::string keys;
    MenuOutcome outcome;
    std::size_t jobs;
  };
  for (const Case& c :
       {Case{"n", MenuOutcome::Finish, 0}, Case{"N", MenuOutcome::Finish, 0},
        Case{"p", MenuOutcome::Recompute, 1},
        Case{"P", MenuOutcome::Recompute, 1},
        Case{"8", MenuOutcome::Recompute, 0},
        Case{"x", MenuOutcome::Recompute, 0},
        Case{"Q", MenuOutcome::Recompute, 0},
        Case{"\r", MenuOutcome::EndRun, 0},
        Case{"\x1b", MenuOutcome::EndRun, 0}, Case{" ", MenuOutcome::EndRun, 0},
        Case{"0", MenuOutcome::EndRun, 0},
        Case{std::string(1, '\0'), MenuOutcome::EndRun, 0}}) {
    FakeConsole console(c.keys);
    FakePrinter printer;
    GasMeasurement measurement;
    EXPECT_EQ(editMenu(console, printer, measurement), c.outcome)
        << "key " << static_cast<int>(c.keys[0]);
    EXPECT_EQ(console.transcript(),
              "\n     Select item to change or n or (p to print) <KEY>");
    EXPECT_EQ(printer.jobs().size(), c.jobs);
  }
}

TEST(EditMenuTest, DigitFourAsksTheTemperature) {
  FakeConsole console("4100\n");
  FakePrinter printer;
  GasMeasurement measurement;
  measurement.reading = MeterReading{4, 2, 14.73, 60, 0.6, 100, 25};
  EXPECT_EQ(editMenu(console, printer, measurement), MenuOutcome::Recompute);
  EXPECT_EQ(console.transcript(),
            "\n     Select item to change or n or (p to print) <KEY>"
            "<CLS><HOME>\n\n\n\n     Enter temperature  <LINE>");
  EXPECT_EQ(measurement.reading.flowingTemperature, 100);
  EXPECT_EQ(measurement.reading.specificGravity, 0.6);
}

TEST(EditMenuTest, DigitFiveAsksTheGravity) {
  FakeConsole console("50.65\n");
  FakePrinter printer;
  GasMeasurement measurement;
  measurement.reading = MeterReading{4, 2, 14.73, 60, 0.6, 100, 25};
  EXPECT_EQ(editMenu(console, printer, measurement), MenuOutcome::Recompute);
  EXPECT_NE(console.transcript().find("     Enter specific gravity  <LINE>"),
            std::string::npos);
  EXPECT_EQ(measurement.reading.specificGravity, 0.65);
  EXPECT_EQ(measurement.reading.flowingTemperature, 60);
}

}  // namespace
}  // namespace tambro
