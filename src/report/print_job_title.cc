/*
 * Builds the two print job titles from a typed name, which titleName cuts and makes printable, and
 * date numbers padded with zeros.
 */
#include "report/print_job_title.h"

#include "calendar/date_text.h"
#include "text/cut_to_field.h"
#include "text/printable_text.h"

namespace tambro {

std::string titleName(std::string_view name) {
  std::string shown(name);
  // Cut before the replacing, so the limit counts bytes as typed.
  cutToField(shown, kTitleNameCapacity);
  return printableText(shown, std::nullopt, LineEnds::Mark);
}

std::string resultsJobTitle(const RunHeader& header) {
  std::string title = "TAMBRO results " + titleName(header.wellName) + " ";
  appendZeroPadded(&title, header.date.month, 2);
  title += '-';
  appendZeroPadded(&title, header.date.day, 2);
  title += '-';
  // Four digits at least: year 1991 fills them, 12345 stays whole.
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
