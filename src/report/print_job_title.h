// The names print jobs carry in the spooler's queue (and in the file names
// of a printer that makes PDF files): "TAMBRO results WELL MM-DD-YYYY" for
// a results sheet and "TAMBRO listing FILE MM-YYYY" for a listing.
#ifndef TAMBRO_REPORT_PRINT_JOB_TITLE_H_
#define TAMBRO_REPORT_PRINT_JOB_TITLE_H_

#include <cstddef>
#include <string>
#include <string_view>

#include "gas_measurement.h"

namespace tambro {

// The most bytes of a typed name that a title takes.
inline constexpr std::size_t kTitleNameCapacity = 60;

// The well or lease name and the run's date, month first, zero-padded.
std::string resultsJobTitle(const RunHeader& header);

// The file name as typed and the chosen month and year, zero-padded; 0
// where an answer set none.
std::string listingJobTitle(std::string_view fileName, unsigned month,
                            unsigned year);

// A typed name as a title shows it: control bytes as "?", and cut to
// kTitleNameCapacity bytes without splitting a UTF-8 character.
std::string titleName(std::string_view name);

}  // namespace tambro

#endif  // TAMBRO_REPORT_PRINT_JOB_TITLE_H_
