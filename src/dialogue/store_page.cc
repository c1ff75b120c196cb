/*
 * Asks for a file name on a fresh page and hands the answer with the measurement to storeRecord,
 * whose result goes back to the caller unchanged.
 */
#include "dialogue/store_page.h"

#include <string_view>

#include "datafile/gas_data_file_writer.h"
#include "dialogue/file_name_field.h"

namespace tambro {
namespace {

constexpr std::string_view kStorePage =
    "\n\n\n\n"
    "If the selected file does not exist, a new file will be created.\n\n"
    "Enter name of file ";

constexpr const char* kNoFileName = "No file name";

}  // namespace

Result<StoreOutcome> storeMeasurement(ConsoleScreen& console,
                                      const GasMeasurement& measurement) {
  console.newPage();
  console.write(kStorePage);
  const TypedLine name = console.readLine(kFileNameFieldCapacity);
  // Both refusals return before storeRecord, so an overlong or empty answer never touches a file.
  if (name.overflowed) return nameTooLong();
  if (name.text.empty()) return refusedBecause("", kNoFileName);
  return storeRecord(name.text, measurement);
}

}  // namespace tambro
