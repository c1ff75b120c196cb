#include "dialogue/measurement_entry.h"

#include <array>

#include "console/decimal_number.h"
#include "report/results_report.h"

namespace tambro {
namespace {

struct QuantityPrompts {
  QuantityField field;
  const char* chainPrompt;
  const char* menuPrompt;
};

// In the order of the chain: the gravity is asked before the temperature.
constexpr std::array<QuantityPrompts, 7> kQuantities = {{
    {QuantityField::TubeSize,
     "                Enter tube size- 2,3,4,6,8 inch. ",
     "     Enter tube size  "},
    {QuantityField::OrificeSize, "                Enter orifice size  ",
     "     Enter orifice size  "},
    {QuantityField::BasePressure,
     "                Enter contract base pressure ",
     "     Enter base pressure  "},
    {QuantityField::SpecificGravity, "                Enter specific gravity ",
     "     Enter specific gravity  "},
    {QuantityField::FlowingTemperature,
     "                Enter flowing temperature deg F ",
     "     Enter temperature  "},
    {QuantityField::StaticPressure,
     "                Enter static pressure psia ",
     "     Enter static pressure (psia) "},
    {QuantityField::Differential, "                Enter differential inches ",
     "     Enter differential  "},
}};

constexpr std::string_view kMenuPrompt =
    "     Select item to change or n or (p to print) ";

double& quantity(MeterReading& reading, QuantityField field) {
  switch (field) {
    case QuantityField::TubeSize:
      return reading.tubeSize;
    case QuantityField::OrificeSize:
      return reading.orificeSize;
    case QuantityField::BasePressure:
      return reading.basePressure;
    case QuantityField::SpecificGravity:
      return reading.specificGravity;
    case QuantityField::FlowingTemperature:
      return reading.flowingTemperature;
    case QuantityField::StaticPressure:
      return reading.staticPressure;
    case QuantityField::Differential:
      break;
  }
  return reading.differential;
}

const QuantityPrompts& promptsOf(QuantityField field) {
  for (const QuantityPrompts& prompts : kQuantities)
    if (prompts.field == field) return prompts;
  return kQuantities.back();
}

bool isAccepted(double value) { return value != 0; }

// One pass of the chain; false when a value was refused.
bool askChain(ConsoleScreen& console, MeterReading& reading) {
  console.newPage();
  console.write("\n\n\n\n");
  bool first = true;
  for (const QuantityPrompts& prompts : kQuantities) {
    if (!first) console.write("\n");
    first = false;
    const double value = readQuantity(console, prompts.chainPrompt);
    quantity(reading, prompts.field) = value;
    if (!isAccepted(value)) return false;
  }
  return true;
}

}  // namespace

MenuKeyClass classifyMenuKey(std::uint8_t key) {
  if (key == 'n' || key == 'N') return MenuKeyClass::Finish;
  if (key == 'p' || key == 'P') return MenuKeyClass::Print;
  if (key >= '1' && key <= '7') return MenuKeyClass::Reenter;
  return key > '7' ? MenuKeyClass::ShowAgain : MenuKeyClass::EndRun;
}

QuantityField quantityOfMenuKey(std::uint8_t key) {
  switch (key) {
    case '1':
      return QuantityField::TubeSize;
    case '2':
      return QuantityField::OrificeSize;
    case '3':
      return QuantityField::BasePressure;
    case '4':
      return QuantityField::FlowingTemperature;
    case '5':
      return QuantityField::SpecificGravity;
    case '6':
      return QuantityField::StaticPressure;
    default:
      return QuantityField::Differential;
  }
}

double readQuantity(ConsoleScreen& console, std::string_view prompt) {
  console.write(prompt);
  const TypedLine line = console.readLine(kNumericFieldCapacity);
  // Cutting "1.23456e-3" to nine characters would take a value a thousand
  // times too large, so an overlong answer is refused like a 0.
  if (line.overflowed) return 0;
  return convertDecimalAnswer(line.text);
}

void showEntryError(ConsoleScreen& console) {
  console.newPage();
  console.moveCursor(10, 20);
  console.write("Incorrect entry, must be numeric.\n");
  console.moveCursor(12, 20);
  console.write("Enter any key to continue. \n");
  console.waitKey();
}

void enterMeasurement(ConsoleScreen& console, MeterReading& reading) {
  while (!askChain(console, reading)) showEntryError(console);
}

void reenterQuantity(ConsoleScreen& console, MeterReading& reading,
                     QuantityField field) {
  for (;;) {
    console.newPage();
    console.write("\n\n\n\n");
    const double value = readQuantity(console, promptsOf(field).menuPrompt);
    quantity(reading, field) = value;
    if (isAccepted(value)) return;
    showEntryError(console);
  }
}

MenuOutcome editMenu(ConsoleScreen& console, PrinterStream& printer,
                     GasMeasurement& measurement) {
  console.write("\n");
  console.write(kMenuPrompt);
  const std::uint8_t key = console.waitKey();
  switch (classifyMenuKey(key)) {
    case MenuKeyClass::Finish:
      return MenuOutcome::Finish;
    case MenuKeyClass::Print:
      printResults(printer, measurement);
      return MenuOutcome::Recompute;
    case MenuKeyClass::Reenter:
      reenterQuantity(console, measurement.reading, quantityOfMenuKey(key));
      return MenuOutcome::Recompute;
    case MenuKeyClass::ShowAgain:
      return MenuOutcome::Recompute;
    case MenuKeyClass::EndRun:
      break;
  }
  return MenuOutcome::EndRun;
}

}  // namespace tambro
