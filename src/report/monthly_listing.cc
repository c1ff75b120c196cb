#include "report/monthly_listing.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "datafile/gas_data_file_format.h"
#include "datafile/gas_data_file_reader.h"
#include "report/print_job_title.h"
#include "system/block_writer.h"
#include "text/printable_text.h"

namespace tambro {
namespace {

constexpr std::string_view kPrinterIndent = "     ";
constexpr std::string_view kPrinterTopMargin = "\n\n\n\n";
constexpr std::string_view kPageEnd = "\f";

// The printed page is full once the line counter passes this; the first
// page starts the count at 10 and every later one at 5.
constexpr std::uint16_t kLastPrintedLine = 50;
constexpr std::uint16_t kFirstPageStart = 10;
constexpr std::uint16_t kLaterPageStart = 5;

bool matches(const CalendarDate& date, const ListingRequest& request) {
  return date.month == static_cast<std::uint8_t>(request.month) &&
         date.year == static_cast<std::uint16_t>(request.year);
}

void writePageHeading(ByteSink& out, const std::string& columnText,
                      CharacterSet set) {
  out.write(std::string(kPageEnd) + std::string(kPrinterTopMargin) +
            std::string(kPrinterIndent) + printableText(columnText, set) +
            "\n");
}

// A stored line and its line end, straight into the block: most are of 65
// to 73 bytes, copied in two pieces of a fixed size that overlap rather
// than through a call of memcpy.
void writeStoredLine(BlockWriter& out, std::string_view line) {
  constexpr std::size_t kPiece = 64;
  char* const to = out.reserve(line.size());
  if (line.size() >= kPiece && line.size() <= 2 * kPiece) {
    std::memcpy(to, line.data(), kPiece);
    std::memcpy(to + line.size() - kPiece, line.data() + line.size() - kPiece,
                kPiece);
  } else {
    std::memcpy(to, line.data(), line.size());
  }
  out.commit(to + line.size());
}

// A listed record's line and its line end: the line as the file holds it
// when that is already the formatter's text, else the formatter's text.
void writeListedLine(BlockWriter& out, GasDataFileReader& reader,
                     std::string* formatted) {
  const std::string_view text = reader.text();
  if (reader.isFormatted()) {
    // Its line end follows it in memory.
    writeStoredLine(out, std::string_view(text.data(), text.size() + 1));
    return;
  }
  formatted->clear();
  appendRecordLine(formatted, reader.values());
  *formatted += '\n';
  out.write(*formatted);
}

void readHeading(GasDataFileReader& reader, ListingHeading* heading) {
  reader.readHeader(&heading->operatorName, &heading->wellName,
                    &heading->columnHeaderText);
}

}  // namespace

bool writeScreenListing(ReadOnlyFile& file, const ListingRequest& request,
                        CharacterSet set, ByteSink& screen,
                        ListingHeading* heading) {
  GasDataFileReader reader(file);
  readHeading(reader, heading);
  // The names carry their own line ends. No byte of a file may act on
  // the terminal.
  screen.write(printableText(heading->operatorName, set) +
               printableText(heading->wellName, set) + "\n" +
               printableText(heading->columnHeaderText, set) + "\n");
  return writeMonthLines(reader, request, screen);
}

bool writeMonthLines(GasDataFileReader& reader, const ListingRequest& request,
                     ByteSink& screen) {
  BlockWriter lines(screen, std::nullopt);
  std::string formatted;
  bool complete = true;
  while (reader.next()) {
    if (!reader.isRecord()) continue;
    if (!matches(reader.date(), request)) {
      complete = false;
      break;
    }
    writeListedLine(lines, reader, &formatted);
  }
  lines.flush();
  return complete;
}

Status printListing(PrinterStream& printer, CharacterSet set,
                    const ListingRequest& request, ListingHeading* heading) {
  ReadOnlyFile file;
  // The file went away since it was listed on the screen.
  if (Status opened = file.open(request.fileName); !opened) return opened;
  GasDataFileReader reader(file);
  readHeading(reader, heading);
  BlockWriter page(printer);
  page.write(kPrinterTopMargin);
  for (const std::string* line : {&heading->operatorName, &heading->wellName,
                                  &heading->columnHeaderText}) {
    page.write(kPrinterIndent);
    page.write(printableText(*line, set));
  }
  page.write("\n");

  std::uint16_t lineCounter = kFirstPageStart;
  std::string formatted;
  while (reader.next()) {
    if (!reader.isRecord()) continue;
    if (matches(reader.date(), request)) {
      page.write(kPrinterIndent);
      writeListedLine(page, reader, &formatted);
      ++lineCounter;
    }
    // The break comes right after the record that fills the page, before
    // it is known whether another follows.
    if (lineCounter > kLastPrintedLine) {
      lineCounter = kLaterPageStart;
      writePageHeading(page, heading->columnHeaderText, set);
    }
  }
  page.write(kPageEnd);
  page.flush();
  file.close();
  return printer.endJob(
      listingJobTitle(request.fileName, request.month, request.year));
}

}  // namespace tambro
