// The monthly listing of a gas data file: the records of one month of one
// year, written for the screen and then, when asked, as one print job. It
// only reads the file; its pages are the dialogue's (listing_pages.h).
#ifndef TAMBRO_REPORT_MONTHLY_LISTING_H_
#define TAMBRO_REPORT_MONTHLY_LISTING_H_

#include <string>

#include "datafile/gas_data_file_format.h"
#include "datafile/gas_data_file_reader.h"
#include "system/byte_sink.h"
#include "system/printer.h"
#include "system/result.h"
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

// The screen pass over the open `file`: its header lines, in the
// terminal's character set `set`, and the records of the month, written
// into `screen` on the page the dialogue opened. False when it stopped at a
// record of another month or year; what came before it is written.
bool writeScreenListing(ReadOnlyFile& file, const ListingRequest& request,
                        CharacterSet set, ByteSink& screen,
                        ListingHeading* heading);

// The records of the month from the reader's place on, as the screen pass
// shows them, every line with its line end ('\n'), into `screen` in large
// blocks. False when it stopped at a record of another month or year,
// which is not written.
bool writeMonthLines(GasDataFileReader& reader, const ListingRequest& request,
                     ByteSink& screen);

// The printer pass: the file is read again and the whole print-out is one
// job, in the terminal's character set `set`. Records of other months are
// skipped without a word. Fails when the print-out did not reach the
// printer.
[[nodiscard]] Status printListing(PrinterStream& printer, CharacterSet set,
                                  const ListingRequest& request,
                                  ListingHeading* heading);

}  // namespace tambro

#endif  // TAMBRO_REPORT_MONTHLY_LISTING_H_
