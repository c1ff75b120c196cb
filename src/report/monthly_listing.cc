#include "report/monthly_listing.h"

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "datafile/gas_data_file_format.h"
#include "datafile/gas_data_file_reader.h"
#include "report/print_job_title.h"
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

// Listed lines are gathered up to about this many bytes per write, in a
// buffer with room for one more line of any reading.
constexpr std::size_t kListingChunk = 64 * 1024;
constexpr std::size_t kListingBuffer = kListingChunk + 4 * 1024;

bool matches(const CalendarDate& date, const ListingRequest& request) {
  return date.month == static_cast<std::uint8_t>(request.month) &&
         date.year == static_cast<std::uint16_t>(request.year);
}

void appendPageHeading(std::string* text, const std::string& columnText,
                       CharacterSet set) {
  *text += kPageEnd;
  *text += kPrinterTopMargin;
  *text += kPrinterIndent;
  *text += printableText(columnText, set);
  *text += "\n";
}

// A listed record's line and its line end: the line as the file holds it
// when that is already the formatter's text, else the formatter's text.
void appendListedLine(std::string* lines, GasDataFileReader& reader) {
  const std::string_view text = reader.text();
  if (reader.isFormatted()) {
    // Its line end follows it in memory.
    lines->append(text.data(), text.size() + 1);
    return;
  }
  appendRecordLine(lines, reader.values());
  *lines += '\n';
}

// The lines the screen pass gathers for one write. Most are stored lines
// of 65 to 73 bytes, copied in pieces of a fixed size rather than through
// a call of memcpy.
class ShownLines {
 public:
  ShownLines() : bytes_(kListingBuffer) {}

  void append(std::string_view line) {
    if (used_ + line.size() > bytes_.size()) bytes_.resize(used_ + line.size());
    char* const out = bytes_.data() + used_;
    if (line.size() >= kPiece && line.size() <= 2 * kPiece) {
      std::memcpy(out, line.data(), kPiece);
      std::memcpy(out + line.size() - kPiece,
                  line.data() + line.size() - kPiece, kPiece);
    } else {
      std::memcpy(out, line.data(), line.size());
    }
    used_ += line.size();
  }

  std::string_view text() const { return {bytes_.data(), used_}; }
  void clear() { used_ = 0; }

 private:
  static constexpr std::size_t kPiece = 64;
  std::vector<char> bytes_;
  std::size_t used_ = 0;
};

}  // namespace

Status openListed(ReadOnlyFile* file, const ListingRequest& request) {
  // A name longer than the field is a name that cannot be opened.
  if (!request.nameFits) return callFailed("open", ENAMETOOLONG);
  return file->open(request.fileName);
}

bool listOnScreen(ConsoleScreen& console, ReadOnlyFile& file,
                  const ListingRequest& request, ListingHeading* heading) {
  console.newPage();
  GasDataFileReader reader(file);
  reader.readHeader(&heading->operatorName, &heading->wellName,
                    &heading->columnHeaderText);
  // The names carry their own line ends. No byte of a file may act on
  // the terminal.
  const CharacterSet set = console.characterSet();
  console.write(printableText(heading->operatorName, set));
  console.write(printableText(heading->wellName, set));
  console.write("\n");
  console.write(printableText(heading->columnHeaderText, set));
  console.write("\n");

  const bool complete = showMonthLines(
      reader, request, [&](std::string_view text) { console.write(text); });
  if (!complete) file.close();
  return complete;
}

bool showMonthLines(GasDataFileReader& reader, const ListingRequest& request,
                    const std::function<void(std::string_view)>& show) {
  ShownLines lines;
  std::string formatted;
  bool complete = true;
  while (reader.next()) {
    if (!reader.isRecord()) continue;
    if (!matches(reader.date(), request)) {
      complete = false;
      break;
    }
    if (reader.isFormatted()) {
      // Its line end follows it in memory.
      lines.append(
          std::string_view(reader.text().data(), reader.text().size() + 1));
    } else {
      formatted.clear();
      appendListedLine(&formatted, reader);
      lines.append(formatted);
    }
    if (lines.text().size() >= kListingChunk) {
      show(lines.text());
      lines.clear();
    }
  }
  if (!lines.text().empty()) show(lines.text());
  return complete;
}

Status printListing(PrinterStream& printer, CharacterSet set,
                    const ListingRequest& request, ListingHeading* heading) {
  ReadOnlyFile file;
  // The file went away since it was listed on the screen.
  if (Status opened = openListed(&file, request); !opened) return opened;
  GasDataFileReader reader(file);
  reader.readHeader(&heading->operatorName, &heading->wellName,
                    &heading->columnHeaderText);
  printer.write(kPrinterTopMargin);
  for (const std::string* line : {&heading->operatorName, &heading->wellName,
                                  &heading->columnHeaderText}) {
    printer.write(kPrinterIndent);
    printer.write(printableText(*line, set));
  }
  printer.write("\n");

  std::uint16_t lineCounter = kFirstPageStart;
  std::string lines;  // written in chunks of about kListingChunk
  lines.reserve(kListingBuffer);
  while (reader.next()) {
    if (!reader.isRecord()) continue;
    if (matches(reader.date(), request)) {
      lines += kPrinterIndent;
      appendListedLine(&lines, reader);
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
  printer.write(kPageEnd);
  file.close();
  return printer.endJob(
      listingJobTitle(request.fileName, request.month, request.year));
}

}  // namespace tambro
