/*
 * Asks for a file, a month and a year, lists that month's records on the screen and offers a
 * print-out of them. showMonthlyListing runs the steps in order and the other functions each serve
 * one of them. The request is typed once and serves both passes, and one heading goes from the
 * screen pass into the print pass. The outcome starts with the run's own names, so a return before
 * anything was read still gives names back.
 */
#include "dialogue/listing_pages.h"

#include <cstdint>
#include <string_view>

#include "dialogue/file_name_field.h"
#include "dialogue/yes_key.h"
#include "report/monthly_listing.h"
#include "system/text_file_reader.h"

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

ListingRequest askRequest(ConsoleScreen& console) {
  ListingRequest request;
  console.newPage();
  console.write(kQuestionsTop);
  console.write(kFileQuestion);
  TypedLine name = console.readLine(kFileNameFieldCapacity);
  request.fileName = std::move(name.text);
  request.nameFits = !name.overflowed;
  console.write(kMonthQuestion);
  // At most two digits are taken and the rest of the line stays unread, so 031991 answers 3 here
  // and 1991 to the next question. An answer that is no number counts as 0 instead of being asked
  // again.
  request.month = console.readUnsigned(2).value_or(0);
  console.write(kYearQuestion);
  request.year = console.readUnsigned(4).value_or(0);
  return request;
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

bool wantsPrintOut(ConsoleScreen& console) {
  console.newPage();
  console.moveCursor(10, 22);
  console.write(kPrintQuestion);
  return isYesKey(console.waitKey());
}

[[nodiscard]] Status openListed(ReadOnlyFile& file,
                                const ListingRequest& request) {
  if (!request.nameFits) return nameTooLong();
  return file.open(request.fileName);
}

// A new page with the file's header lines and the records of the month.
// False when it stopped at a record of another month or year.
bool listOnScreen(ConsoleScreen& console, ReadOnlyFile& file,
                  const ListingRequest& request, ListingHeading* heading) {
  console.newPage();
  return writeScreenListing(file, request, console.characterSet(), console,
                            heading);
}

void takeNames(const ListingHeading& heading, ListingOutcome* outcome) {
  outcome->operatorName = heading.operatorName;
  outcome->wellName = heading.wellName;
}

}  // namespace

ListingOutcome showMonthlyListing(ConsoleScreen& console,
                                  PrinterStream& printer,
                                  const RunHeader& run) {
  ListingOutcome outcome{run.operatorName, run.wellName, {}};
  const ListingRequest request = askRequest(console);
  ReadOnlyFile file;
  if (!openListed(file, request)) {
    showNotFound(console);
    return outcome;
  }
  ListingHeading heading{run.operatorName, run.wellName};
  const bool sameMonth = listOnScreen(console, file, request, &heading);
  takeNames(heading, &outcome);
  // The names are taken before this check, so a listing that stops at another month still hands
  // over those it read.
  if (!sameMonth) {
    file.close();
    showIncorrect(console);
    return outcome;
  }
  // Whatever followed the year on its line goes here; left unread, it would answer the key wait
  // below and the listing would vanish at once.
  console.flushAll();
  file.close();
  // No prompt: the listing stays on the screen until a key is pressed.
  console.waitKey();
  if (!wantsPrintOut(console)) return outcome;
  // The print pass gets the request, not the file, which is closed by now.
  outcome.printed =
      printListing(printer, console.characterSet(), request, &heading);
  takeNames(heading, &outcome);
  return outcome;
}

}  // namespace tambro
