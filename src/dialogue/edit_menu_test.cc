#include "dialogue/edit_menu.h"

#include <gtest/gtest.h>

#include <string>

#include "testing/fake_console.h"
#include "testing/fake_printer.h"
#include "testing/readings.h"

namespace tambro {
namespace {

const char kMenu[] = "\n     Select item to change or n or (p to print) <KEY>";

// Every key but a digit from 1 to 7: what it does, and whether it prints.
TEST(EditMenuTest, KeysGiveTheirOutcomes) {
  struct Case {
    int key;
    MenuOutcome outcome;
    std::size_t jobs;
  };
  const Case cases[] = {
      {'n', MenuOutcome::Finish, 0},
      {'N', MenuOutcome::Finish, 0},
      {'p', MenuOutcome::Recompute, 1},
      {'P', MenuOutcome::Recompute, 1},
      // Codes above '7' show the results again...
      {'8', MenuOutcome::Recompute, 0},
      {'9', MenuOutcome::Recompute, 0},
      {'x', MenuOutcome::Recompute, 0},
      {'Q', MenuOutcome::Recompute, 0},
      {'o', MenuOutcome::Recompute, 0},
      {'q', MenuOutcome::Recompute, 0},
      {0x7F, MenuOutcome::Recompute, 0},
      {0x80, MenuOutcome::Recompute, 0},
      {0xFF, MenuOutcome::Recompute, 0},
      // ...and codes 00h to 30h end the run: controls, space, '!' to '0'.
      {'\0', MenuOutcome::EndRun, 0},  // a function or cursor key
      {'\b', MenuOutcome::EndRun, 0},
      {'\t', MenuOutcome::EndRun, 0},
      {'\r', MenuOutcome::EndRun, 0},
      {0x1B, MenuOutcome::EndRun, 0},
      {' ', MenuOutcome::EndRun, 0},
      {'!', MenuOutcome::EndRun, 0},
      {'/', MenuOutcome::EndRun, 0},
      {'0', MenuOutcome::EndRun, 0},
  };
  for (const Case& c : cases) {
    FakeConsole console(std::string(1, static_cast<char>(c.key)));
    FakePrinter printer;
    GasMeasurement measurement;
    measurement.reading = kWorkedExampleReading;
    EXPECT_EQ(editMenu(console, printer, measurement), c.outcome)
        << "key " << c.key;
    EXPECT_EQ(console.transcript(), kMenu) << "key " << c.key;
    EXPECT_EQ(printer.jobs().size(), c.jobs) << "key " << c.key;
    EXPECT_EQ(readingText(measurement.reading),
              readingText(kWorkedExampleReading));
  }
}

// The digits follow the data lines of the results ('4' the temperature,
// '5' the gravity), not the chain, which asks the gravity first. Each asks
// its quantity again and leaves the six others.
TEST(EditMenuTest, EachDigitAsksItsQuantityAgain) {
  const struct {
    char key;
    const char* prompt;
    double MeterReading::*field;
  } cases[] = {
      {'1', "     Enter tube size  ", &MeterReading::tubeSize},
      {'2', "     Enter orifice size  ", &MeterReading::orificeSize},
      {'3', "     Enter base pressure  ", &MeterReading::basePressure},
      {'4', "     Enter temperature  ", &MeterReading::flowingTemperature},
      {'5', "     Enter specific gravity  ", &MeterReading::specificGravity},
      {'6', "     Enter static pressure (psia) ",
       &MeterReading::staticPressure},
      {'7', "     Enter differential  ", &MeterReading::differential},
  };
  for (const auto& c : cases) {
    FakeConsole console(std::string(1, c.key) + "7.5\n");
    FakePrinter printer;
    GasMeasurement measurement;
    measurement.reading = kWorkedExampleReading;
    EXPECT_EQ(editMenu(console, printer, measurement), MenuOutcome::Recompute)
        << "key " << c.key;
    EXPECT_EQ(console.transcript(),
              std::string(kMenu) + "<CLS><HOME>\n\n\n\n" + c.prompt + "<LINE>")
        << "key " << c.key;
    EXPECT_EQ(readingText(measurement.reading),
              readingText(readingWith(kWorkedExampleReading, c.field, 7.5)))
        << "key " << c.key;
    EXPECT_TRUE(printer.jobs().empty());
  }
}

}  // namespace
}  // namespace tambro
