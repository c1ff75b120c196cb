#include "report/print_job_title.h"

#include <cstdint>

#include "console/control_codes.h"
#include "console/utf8.h"
#include "report/date_text.h"

namespace tambro {
std::string titleName(std::string_view name) {
  std::string shown;
  std::size_t at = 0;
  while (at < name.size()) {
    // A byte that starts no well-formed character stands for itself.
    std::size_t length = wellFormedLength(name.substr(at));
    if (length == 0) length = 1;
    if (shown.size() + length > kTitleNameRoom) break;
    for (char c : name.substr(at, length))
      shown += isAsciiControl(static_cast<std::uint8_t>(c)) ? '?' : c;
    at += length;
  }
  return shown;
}

std::string resultsJobTitle(const RunHeader& header) {
  std::string title = "TAMBRO results " + titleName(header.wellName) + " ";
  appendZeroPadded(&title, header.date.month, 2);
  title += '-';
  appendZeroPadded(&title, header.date.day, 2);
  title += '-';
  appendZeroPadded(&title, header.date.year, 4);
  return title;
}

std::string listingJobTitle(std::string_view fileName, unsigned month,
                            unsigned year) {
  std::string title = "TAMBRO listing " + titleName(fileName) + " ";
  appendZeroPadded(&title, month, 2);
  title += '-';
  appendZeroPadded(&title, year, 4);
  return title;
}

}  // namespace tambro
