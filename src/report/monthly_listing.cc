#include "report/monthly_listing.h"

#include <cstddef>
#include <cstdint>
#include <string>

#include "report/gas_data_file_format.h"
#include "report/gas_data_file_reader.h"
#include "report/gas_data_file_writer.h"
#include "report/print_job_title.h"
#include "system/text_file_reader.h"
#include "text/printable_text.h"

namespace tambro {
namespace {

constexpr std::string_view kQuestionsTop = "\n\n\n\n";
constexpr std::string_view kFileQuestion = "Enter name of file : ";
constexpr std::string_view kMonthQuestion = "Enter month (mm)   : ";
constexpr std::string_view kYearQuestion = "Enter year  (yyyy) : ";
constexpr std::string_view kNotFound = "Selected file does not exist ";
constexpr std::string_view kAnyKey = "Any key to continue ";
constexpr std::string_view kIncorrect = "Incorrect month or year entry.";
constexpr std::string_view kPrintQuestion = "Do you want a print out (y or n) ";

constexpr std::string_view kPrinterIndent = "     ";
constexpr std::string_view kPrinterTopMargin = "\n\n\n\n";
constexpr std::string_view kPageEnd = "\f";

// The printed page is full once the line counter passes this; the first
// page starts the count at 10 and every later one at 5.
constexpr std::uint16_t kLastPrintedLine = 50;
constexpr std::uint16_t kFirstPageStart = 10;
constexpr std::uint16_t kLaterPageStart = 5;

// Listed lines are gathered up to about this many bytes per write.
constexpr std::size_t kListingChunk = 32 * 1024;

struct ListingRequest {
  std::string fileName;
  bool nameFits = true;  // false: more was typed than the field holds
  unsigned month = 0;    // an answer that sets nothing leaves 0
  unsigned year = 0;
};

// What the header lines of the listed file gave; the names live in the
// run's record, the column header in a text of the listing's own, so a
// later store still writes the program's column header.
struct ListingHeading {
  RunHeader& names;
  std::string columnHeaderText;
};

bool matches(const GasDataRecord& record, const ListingRequest& request) {
  return record.date.month == static_cast<std::uint8_t>(request.month) &&
         record.date.year == static_cast<std::uint16_t>(request.year);
}

ListingRequest askRequest(ConsoleScreen& console) {
  ListingRequest request;
  console.newPage();
  console.write(kQuestionsTop);
  console.write(kFileQuestion);
  TypedLine name = console.readLine(kFileNameFieldCapacity);
  request.fileName = std::move(name.text);
  request.nameFits = !name.overflowed;
  console.write(kMonthQuestion);
  request.month = console.readUnsigned(2).value_or(0);
  console.write(kYearQuestion);
  request.year = console.readUnsigned(4).value_or(0);
  return request;
}

// A name longer than the field is a name that cannot be opened.
bool openListed(ReadOnlyFile* file, const ListingRequest& request) {
  return request.nameFits && file->open(request.fileName);
}

void showNotFound(ConsoleScreen& console) {
  console.newPage();
  console.moveCursor(10, 25);
  console.write(kNotFound);
  console.moveCursor(14, 5);
  console.write(kAnyKey);
  console.waitKey();
}

void showIncorrect(ConsoleScreen& console) {
  console.newPage();
  console.moveCursor(10, 20);
  console.write(kIncorrect);
  console.waitKey();
}

// The screen pass. False when it stopped at a record of another month or
// year, after the incorrect page.
bool listOnScreen(ConsoleScreen& console, ReadOnlyFile& file,
                  const ListingRequest& request, ListingHeading* heading) {
  console.newPage();
  TextReader reader(file);
  readHeaderLines(reader, &heading->names.operatorName,
                  &heading->names.wellName, &heading->columnHeaderText);
  // The names carry their own line ends. No byte of a file may act on
  // the terminal.
  const CharacterSet set = console.characterSet();
  console.write(printableText(heading->names.operatorName, set));
  console.write(printableText(heading->names.wellName, set));
  console.write("\n");
  console.write(printableText(heading->columnHeaderText, set));
  console.write("\n");

  // The lines go out in chunks of many, one write for each chunk.
  std::string lines;
  GasDataRecord record;
  while (readRecord(reader, &record)) {
    if (!matches(record, request)) {
      console.write(lines);
      file.close();
      showIncorrect(console);
      return false;
    }
    appendRecordLine(&lines, record);
    lines += '\n';
    if (lines.size() >= kListingChunk) {
      console.write(lines);
      lines.clear();
    }
  }
  console.write(lines);
  return true;
}

bool wantsPrintOut(ConsoleScreen& console) {
  console.newPage();
  console.moveCursor(10, 22);
  console.write(kPrintQuestion);
  const std::uint8_t key = console.waitKey();
  return key == 'y' || key == 'Y';
}

void appendPageHeading(std::string* text, const std::string& columnText,
                       CharacterSet set) {
  *text += kPageEnd;
  *text += kPrinterTopMargin;
  *text += kPrinterIndent;
  *text += printableText(columnText, set);
  *text += "\n";
}

// The printer pass: the whole print-out is one job. Records of other months
// are skipped without a word.
JobOutcome printListing(ConsoleScreen& console, PrinterStream& printer,
                        const ListingRequest& request,
                        ListingHeading* heading) {
  ReadOnlyFile file;
  // The file went away since it was listed on the screen.
  if (!openListed(&file, request)) return {false, file.openFailure()};
  TextReader reader(file);
  readHeaderLines(reader, &heading->names.operatorName,
                  &heading->names.wellName, &heading->columnHeaderText);
  // The printer takes the same character set as the terminal.
  const CharacterSet set = console.characterSet();
  printer.write(kPrinterTopMargin);
  for (const std::string* line :
       {&heading->names.operatorName, &heading->names.wellName,
        &heading->columnHeaderText}) {
    printer.write(kPrinterIndent);
    printer.write(printableText(*line, set));
  }
  printer.write("\n");

  std::uint16_t lineCounter = kFirstPageStart;
  std::string lines;  // written in chunks, as on the screen
  GasDataRecord record;
  while (readRecord(reader, &record)) {
    if (matches(record, request)) {
      lines += kPrinterIndent;
      appendRecordLine(&lines, record);
      lines += '\n';
      ++lineCounter;
    }
    // The break comes right after the record that fills the page, before
    // it is known whether another follows.
    if (lineCounter > kLastPrintedLine) {
      lineCounter = kLaterPageStart;
      appendPageHeading(&lines, heading->columnHeaderText, set);
    }
    if (lines.size() >= kListingChunk) {
      printer.write(lines);
      lines.clear();
    }
  }
  printer.write(lines);
  console.flushAll();
  printer.write(kPageEnd);
  file.close();
  return printer.endJob(
      listingJobTitle(request.fileName, request.month, request.year));
}

}  // namespace

JobOutcome showMonthlyListing(ConsoleScreen& console, PrinterStream& printer,
                              GasMeasurement& measurement) {
  const ListingRequest request = askRequest(console);
  ReadOnlyFile file;
  if (!openListed(&file, request)) {
    showNotFound(console);
    return {};
  }
  ListingHeading heading{measurement.header, std::string(kColumnHeader)};
  if (!listOnScreen(console, file, request, &heading)) return {};
  console.flushAll();
  file.close();
  // No prompt: the listing stays on the screen until a key is pressed.
  console.waitKey();
  if (!wantsPrintOut(console)) return {};
  return printListing(console, printer, request, &heading);
}

}  // namespace tambro
