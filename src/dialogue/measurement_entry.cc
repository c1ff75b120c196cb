#include "dialogue/measurement_entry.h"

#include <algorithm>
#include <array>

#include "numbers/decimal_number.h"

namespace tambro {
namespace {

// One quantity: where it lives in the reading, its key at the edit menu
// and its two prompts.
struct Quantity {
  QuantityField field;
  double MeterReading::*value;
  std::uint8_t menuKey;
  const char* chainPrompt;
  const char* menuPrompt;
};

// In the order of the chain: the gravity is asked before the temperature,
// though the menu numbers the temperature 4 and the gravity 5.
constexpr std::array<Quantity, 7> kQuantities = {{
    {QuantityField::TubeSize, &MeterReading::tubeSize, '1',
     "                Enter tube size- 2,3,4,6,8 inch. ",
     "     Enter tube size  "},
    {QuantityField::OrificeSize, &MeterReading::orificeSize, '2',
     "                Enter orifice size  ", "     Enter orifice size  "},
    {QuantityField::BasePressure, &MeterReading::basePressure, '3',
     "                Enter contract base pressure ",
     "     Enter base pressure  "},
    {QuantityField::SpecificGravity, &MeterReading::specificGravity, '5',
     "                Enter specific gravity ",
     "     Enter specific gravity  "},
    {QuantityField::FlowingTemperature, &MeterReading::flowingTemperature, '4',
     "                Enter flowing temperature deg F ",
     "     Enter temperature  "},
    {QuantityField::StaticPressure, &MeterReading::staticPressure, '6',
     "                Enter static pressure psia ",
     "     Enter static pressure (psia) "},
    {QuantityField::Differential, &MeterReading::differential, '7',
     "                Enter differential inches ", "     Enter differential  "},
}};

// Every field stands in the table exactly once, so the search in quantityOf
// always finds it.
constexpr bool eachFieldOnce() {
  for (int field = 0; field < static_cast<int>(kQuantities.size()); ++field) {
    int count = 0;
    for (const Quantity& quantity : kQuantities)
      if (static_cast<int>(quantity.field) == field) ++count;
    if (count != 1) return false;
  }
  return true;
}
static_assert(eachFieldOnce());

const Quantity& quantityOf(QuantityField field) {
  return *std::find_if(
      kQuantities.begin(), kQuantities.end(),
      [field](const Quantity& quantity) { return quantity.field == field; });
}

// The value a quantity takes from an answer, and whether it is accepted. A
// refused answer leaves 0, as the old conversion did.
struct Answer {
  double value = 0;
  bool accepted = false;
};

Answer judge(QuantityField field, std::optional<double> number) {
  if (!number) return {};
  const std::optional<double> value = acceptedReading(field, *number);
  if (!value) return {};
  return {*value, true};
}

Answer askQuantity(ConsoleScreen& console, const Quantity& quantity,
                   const char* prompt, MeterReading& reading) {
  const Answer answer = judge(quantity.field, readQuantity(console, prompt));
  reading.*quantity.value = answer.value;
  return answer;
}

// One pass of the chain; false when a value was refused.
bool askChain(ConsoleScreen& console, MeterReading& reading) {
  console.newPage();
  console.write("\n\n\n\n");
  bool first = true;
  for (const Quantity& quantity : kQuantities) {
    if (!first) console.write("\n");
    first = false;
    if (!askQuantity(console, quantity, quantity.chainPrompt, reading).accepted)
      return false;
  }
  return true;
}

}  // namespace

std::optional<QuantityField> quantityOfMenuKey(std::uint8_t key) {
  for (const Quantity& quantity : kQuantities)
    if (quantity.menuKey == key) return quantity.field;
  return std::nullopt;
}

std::optional<double> readQuantity(ConsoleScreen& console,
                                   std::string_view prompt) {
  console.write(prompt);
  const TypedLine line = console.readLine(kNumericFieldCapacity);
  // Cutting "1.23456e-3" to nine characters would take a value a thousand
  // times too large, so an overlong answer is refused.
  if (line.overflowed) return std::nullopt;
  return readDecimalAnswer(line.text);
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
    const Quantity& quantity = quantityOf(field);
    if (askQuantity(console, quantity, quantity.menuPrompt, reading).accepted)
      return;
    showEntryError(console);
  }
}

}  // namespace tambro
