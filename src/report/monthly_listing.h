// The monthly listing of a gas data file: the records of one month of one
// year, on the screen and then, when asked, as one print job. The listing
// only reads the file. Its questions and the pages between the passes are
// the dialogue's (dialogue/listing_pages.h).
#ifndef TAMBRO_REPORT_MONTHLY_LISTING_H_
#define TAMBRO_REPORT_MONTHLY_LISTING_H_

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "console/console.h"
#include "datafile/gas_data_file_format.h"
#include "datafile/gas_data_file_reader.h"
#include "system/printer.h"
#include "system/system_failure.h"
#include "system/text_file_reader.h"
#include "text/character_set.h"

namespace tambro {

// What the user asked to list.
struct ListingRequest {
  std::string fileName;
  bool nameFits = true;  // false: more was typed than the field holds
  unsigned month = 0;    // an answer that sets nothing leaves 0
  unsigned year = 0;
};

// The file's three header lines as the listing last read them, each with
// the line end it carries. A line the file lacks keeps what it held before:
// the run's names, the program's own column header (which a later store
// still writes, whatever the listed file holds).
struct ListingHeading {
  std::string operatorName;
  std::string wellName;
  std::string columnHeaderText = std::string(kColumnHeader);
};

// Opens the requested file for either pass, or says why not.
[[nodiscard]] Status openListed(ReadOnlyFile* file,
                                const ListingRequest& request);

// The screen pass over the open `file`: a new page with the header lines
// and the records of the month. False when it stopped at a record of
// another month or year; what came before it is shown, and the file is
// closed.
bool listOnScreen(ConsoleScreen& console, ReadOnlyFile& file,
                  const ListingRequest& request, ListingHeading* heading);

// The records of the month from the reader's place on, as the screen
// pass shows them: every line with its line end ('\n'), given to `show` a
// run of lines at a time. False when it stopped at a record of another
// month or year, which is not shown.
bool showMonthLines(GasDataFileReader& reader, const ListingRequest& request,
                    const std::function<void(std::string_view)>& show);

// The printer pass: the file is read again and the whole print-out is one
// job, in the terminal's character set `set`. Records of other months are
// skipped without a word. Fails when the print-out did not reach the
// printer.
[[nodiscard]] Status printListing(PrinterStream& printer, CharacterSet set,
                                  const ListingRequest& request,
                                  ListingHeading* heading);

}  // namespace tambro

#endif  // TAMBRO_REPORT_MONTHLY_LISTING_H_
