// The seven measured quantities: typed in a fixed chain, then changed one at
// a time from the edit menu under the results (dialogue/edit_menu.h). A
// typed value is accepted when it begins with a number that the reading
// takes (acceptedReading). A refused value shows the error page and asks
// again.
#ifndef TAMBRO_DIALOGUE_MEASUREMENT_ENTRY_H_
#define TAMBRO_DIALOGUE_MEASUREMENT_ENTRY_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "console/console.h"
#include "flow/accepted_reading.h"
#include "gas_measurement.h"

namespace tambro {

// A numeric answer holds up to 9 characters; a longer one is refused.
inline constexpr std::size_t kNumericFieldCapacity = 9;

// The quantity a menu digit '1' to '7' selects: '4' is the temperature and
// '5' the gravity, as the results block numbers them. None for any other
// key.
std::optional<QuantityField> quantityOfMenuKey(std::uint8_t key);

// Writes the prompt, reads one answer and converts it. None when the answer
// does not begin with a number, is too long or too large.
std::optional<double> readQuantity(ConsoleScreen& console,
                                   std::string_view prompt);

// The error page after a refused value; returns after one key.
void showEntryError(ConsoleScreen& console);

// Asks all seven quantities; returns once all are accepted.
void enterMeasurement(ConsoleScreen& console, MeterReading& reading);

// Asks one quantity again until it is accepted; the others stay.
void reenterQuantity(ConsoleScreen& console, MeterReading& reading,
                     QuantityField field);

}  // namespace tambro

#endif  // TAMBRO_DIALOGUE_MEASUREMENT_ENTRY_H_
