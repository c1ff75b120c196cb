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
constexpr const char* kNameTooLong = "File name too long";

}  // namespace

StoreResult storeMeasurement(ConsoleScreen& console,
                             const GasMeasurement& measurement) {
  console.newPage();
  console.write(kStorePage);
  const TypedLine name = console.readLine(kFileNameFieldCapacity);
  // A name cut to the field would be the name of another file.
  if (name.overflowed)
    return {StoreOutcome::NotStored, refusedBecause("", kNameTooLong)};
  if (name.text.empty())
    return {StoreOutcome::NotStored, refusedBecause("", kNoFileName)};
  return storeRecord(name.text, measurement);
}

}  // namespace tambro
