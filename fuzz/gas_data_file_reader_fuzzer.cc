// Fuzzes the gas data file reader with whole files: header lines and
// records, 1Ah, CR LF and whatever else the bytes hold. Reading must end
// without fault, give the same items, line numbers and records whether the
// file comes in one read or a byte at a time, keep each header line within
// its room, and every record read must show the same text after it is
// written and read back again. A number field reads as the number grammar
// reads its text, and its text is the one given; the reader's shortcut for
// the formatter's lines gives what the number grammar gives and calls no
// other line the formatter's; the listing of a month shows what formatting
// every record shows; exact digits and numbers taken as text give the
// shortest text; and what the listing shows of a header line acts on no
// terminal.
#include <bit>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "datafile/gas_data_file_format.h"
#include "datafile/gas_data_file_reader.h"
#include "fuzz_check.h"
#include "numbers/decimal_number.h"
#include "numbers/shortest_text.h"
#include "report/monthly_listing.h"
#include "testing/memory_source.h"
#include "text/printable_text.h"
#include "text/utf8.h"

namespace {

using tambro::GasDataFileReader;
using tambro::GasDataRecord;
using tambro::MemorySource;

constexpr std::size_t kAllAtOnce = static_cast<std::size_t>(-1);

struct FileRead {
  std::string operatorName = "typed operator\n";
  std::string wellName = "typed well\n";
  std::string columnHeaderText = "program header";
  std::vector<GasDataRecord> records;
  std::vector<std::size_t> lineNumbers;  // of every item, record or not
};

FileRead readFile(const std::string& bytes, std::size_t chunk) {
  MemorySource source(bytes, chunk);
  GasDataFileReader reader(source);
  FileRead read;
  reader.readHeader(&read.operatorName, &read.wellName, &read.columnHeaderText);
  while (reader.next()) {
    read.lineNumbers.push_back(reader.lineNumber());
    if (reader.isRecord()) read.records.push_back(reader.values());
  }
  return read;
}

bool sameBits(double a, double b) {
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// The month, day and year; a record keeps no weekday.
bool sameDay(const tambro::CalendarDate& a, const tambro::CalendarDate& b) {
  return a.month == b.month && a.day == b.day && a.year == b.year;
}

bool sameRecord(const GasDataRecord& a, const GasDataRecord& b) {
  return sameDay(a.date, b.date) && sameBits(a.tubeSize, b.tubeSize) &&
         sameBits(a.orificeSize, b.orificeSize) &&
         sameBits(a.absolutePressure, b.absolutePressure) &&
         sameBits(a.differential, b.differential) &&
         sameBits(a.flowingTemperature, b.flowingTemperature) &&
         sameBits(a.specificGravity, b.specificGravity) &&
         sameBits(a.flowRate, b.flowRate);
}

void checkSameRead(const FileRead& a, const FileRead& b) {
  FUZZ_CHECK(a.operatorName == b.operatorName);
  FUZZ_CHECK(a.wellName == b.wellName);
  FUZZ_CHECK(a.columnHeaderText == b.columnHeaderText);
  FUZZ_CHECK(a.lineNumbers == b.lineNumbers);
  FUZZ_CHECK(a.records.size() == b.records.size());
  for (std::size_t i = 0; i < a.records.size(); ++i)
    FUZZ_CHECK(sameRecord(a.records[i], b.records[i]));
}

// Written as a line of a file, read back and written again, a record gives
// the same text: the listing shows what the file holds.
void checkRoundTrip(const GasDataRecord& record) {
  const std::string line = tambro::formatRecordLine(record);
  MemorySource source(line + std::string(tambro::kLineEnd));
  GasDataFileReader reader(source);
  FUZZ_CHECK(reader.next() && reader.isRecord());
  FUZZ_CHECK(tambro::formatRecordLine(reader.values()) == line);
  FUZZ_CHECK(reader.text() == line);
  FUZZ_CHECK(!reader.next());
}

// A number field reads as the number grammar reads the same text, to the
// bit, whatever path the reader takes for it.
void checkFieldAsTheGrammar(std::string_view text) {
  tambro::DecimalNumberScanner scanner;
  for (char c : text)
    if (!scanner.offer(c)) return;
  double expected = 0;
  if (text.empty() || scanner.finish(&expected) !=
                          tambro::DecimalNumberScanner::Outcome::Number)
    return;
  const std::string number(text);
  MemorySource source("1-1-2000 " + number + " 0 0 0 0 0 " + number + "\n");
  GasDataFileReader reader(source);
  FUZZ_CHECK(reader.next() && reader.isRecord());
  const GasDataRecord& record = reader.values();
  FUZZ_CHECK(reader.numberTexts()[0] == text);
  FUZZ_CHECK(sameBits(record.tubeSize, expected));
  FUZZ_CHECK(sameBits(record.flowRate, expected));
}

// The reader's shortcut, which takes a line that is already the
// formatter's text without reading its numbers, gives the same items and
// values as reading every line through the number grammar, which a read of
// a byte at a time does; and a line it calls the formatter's is the
// formatter's text of its values, its numbers' texts those of the line.
void checkFormattedAsRead(const std::string& bytes, std::size_t chunk) {
  MemorySource readSource(bytes, 1);
  MemorySource formattedSource(bytes, chunk);
  GasDataFileReader read(readSource);
  GasDataFileReader formatted(formattedSource);
  std::string ignored;
  read.readHeader(&ignored, &ignored, &ignored);
  formatted.readHeader(&ignored, &ignored, &ignored);
  for (;;) {
    const bool more = read.next();
    FUZZ_CHECK(more == formatted.next());
    if (!more) return;
    FUZZ_CHECK(read.lineNumber() == formatted.lineNumber());
    FUZZ_CHECK(read.isRecord() == formatted.isRecord());
    if (!read.isRecord()) continue;
    FUZZ_CHECK(sameDay(read.date(), formatted.date()));
    FUZZ_CHECK(sameRecord(read.values(), formatted.values()));
    if (formatted.text().empty()) continue;
    const std::string_view text = formatted.text();
    for (const std::string_view number : formatted.numberTexts())
      FUZZ_CHECK(number.data() >= text.data() &&
                 number.data() + number.size() <= text.data() + text.size());
    if (formatted.isFormatted())
      FUZZ_CHECK(text == tambro::formatRecordLine(formatted.values()));
  }
}

// The screen listing of a month, which shows runs of such lines straight
// from the reader's block, shows what formatting every record of the month
// shows and stops at the same record of another month, whatever the read
// size.
void checkMonthListedAsFormatted(const std::string& bytes, std::size_t chunk,
                                 const tambro::ListingRequest& request) {
  MemorySource formattedSource(bytes, 1);
  GasDataFileReader formatted(formattedSource);
  std::string ignored;
  formatted.readHeader(&ignored, &ignored, &ignored);
  std::string expected;
  bool expectedComplete = true;
  while (formatted.next()) {
    if (!formatted.isRecord()) continue;
    const GasDataRecord& record = formatted.values();
    if (record.date.month != static_cast<std::uint8_t>(request.month) ||
        record.date.year != static_cast<std::uint16_t>(request.year)) {
      expectedComplete = false;
      break;
    }
    expected += tambro::formatRecordLine(record) + "\n";
  }
  MemorySource listedSource(bytes, chunk);
  GasDataFileReader listed(listedSource);
  listed.readHeader(&ignored, &ignored, &ignored);
  tambro::StringSink shown;
  const bool complete = tambro::writeMonthLines(listed, request, shown);
  FUZZ_CHECK(complete == expectedComplete);
  FUZZ_CHECK(shown.text() == expected);
}

// A shortest text written by TAMBRO is the one std::to_chars writes for
// the value read.
void checkIsToChars(std::string_view written, double value) {
  char expected[64];
  const char* expectedEnd =
      std::to_chars(expected, expected + sizeof expected, value).ptr;
  FUZZ_CHECK(written ==
             std::string_view(
                 expected, static_cast<std::size_t>(expectedEnd - expected)));
}

// Where the reader hands out a number's digits as exact, their shortest
// text is the one std::to_chars writes for the value read; and so is the
// shortest text of a number of a line taken as the formatter's, written
// from its text as the CSV export writes it.
void checkShortestAsToChars(const std::string& bytes, std::size_t chunk) {
  MemorySource source(bytes, chunk);
  GasDataFileReader reader(source);
  while (reader.next()) {
    if (!reader.isRecord()) continue;
    const bool formatted = reader.isFormatted();
    const tambro::RecordNumberTexts texts = reader.numberTexts();
    const GasDataRecord& record = reader.values();
    const tambro::RecordDigits& digits = reader.digits();
    for (std::size_t i = 0; i < digits.size(); ++i) {
      const double value = record.*tambro::kRecordNumberFields[i].value;
      char shortest[64];
      if (formatted) {
        const char* end = tambro::writeShortestOfFixed(shortest, texts[i]);
        checkIsToChars(std::string_view(
                           shortest, static_cast<std::size_t>(end - shortest)),
                       value);
      }
      if (digits[i].exact) {
        const char* end = tambro::writeShortest(shortest, digits[i].digits);
        checkIsToChars(std::string_view(
                           shortest, static_cast<std::size_t>(end - shortest)),
                       value);
      }
    }
  }
}

// The bidirectional controls and the separators, named here apart from the
// rule's own table: the characters that would reorder a row or break it.
bool reordersOrBreaksARow(char32_t codePoint) {
  return codePoint == 0x061C || codePoint == 0x200E || codePoint == 0x200F ||
         (codePoint >= 0x2028 && codePoint <= 0x2029) ||
         (codePoint >= 0x202A && codePoint <= 0x202E) ||
         (codePoint >= 0x2066 && codePoint <= 0x2069);
}

// What the listing shows of a header line holds no byte that acts on the
// terminal or the printer: no control but the line end, and under UTF-8
// only well-formed characters, none of them a C1 control, a format
// character or a separator.
void checkShownSafely(const std::string& field) {
  for (tambro::CharacterSet set :
       {tambro::CharacterSet::Utf8, tambro::CharacterSet::EightBit}) {
    const std::string shown = tambro::printableText(field, set);
    for (std::size_t i = 0; i < shown.size();) {
      const auto byte = static_cast<std::uint8_t>(shown[i]);
      FUZZ_CHECK(byte == '\n' || (byte >= 0x20 && byte != 0x7F));
      if (set == tambro::CharacterSet::EightBit || byte < 0x80) {
        FUZZ_CHECK(byte < 0x80 || byte > 0x9F);
        ++i;
        continue;
      }
      const tambro::DecodedCharacter character =
          tambro::decodeUtf8(std::string_view(shown).substr(i));
      FUZZ_CHECK(character.length > 0);
      FUZZ_CHECK(
          !(byte == 0xC2 && static_cast<std::uint8_t>(shown[i + 1]) <= 0x9F));
      FUZZ_CHECK(!tambro::isFormatCharacter(character.codePoint));
      FUZZ_CHECK(!reordersOrBreaksARow(character.codePoint));
      i += character.length;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const FileRead whole = readFile(bytes, kAllAtOnce);
  checkSameRead(whole, readFile(bytes, 1));
  if (size > 0) checkSameRead(whole, readFile(bytes, 1 + data[0] % 16));

  FUZZ_CHECK(whole.operatorName.size() <= tambro::kNameLineCapacity);
  FUZZ_CHECK(whole.wellName.size() <= tambro::kNameLineCapacity);
  FUZZ_CHECK(whole.columnHeaderText.size() <=
             tambro::kColumnHeaderLineCapacity);
  for (const std::string* field :
       {&whole.operatorName, &whole.wellName, &whole.columnHeaderText})
    checkShownSafely(*field);
  for (const GasDataRecord& record : whole.records) checkRoundTrip(record);
  checkFormattedAsRead(bytes, kAllAtOnce);
  if (size > 0) checkFormattedAsRead(bytes, 1 + data[0] % 128);
  // The month of the first record, as a listing of a file mostly asks.
  tambro::ListingRequest request{"file", true, 3, 1991};
  if (!whole.records.empty()) {
    request.month = whole.records.front().date.month;
    request.year = whole.records.front().date.year;
  }
  checkMonthListedAsFormatted(bytes, kAllAtOnce, request);
  if (size > 0) checkMonthListedAsFormatted(bytes, 1 + data[0] % 128, request);
  checkShortestAsToChars(bytes, kAllAtOnce);
  if (size > 0) checkShortestAsToChars(bytes, 1 + data[0] % 128);
  checkFieldAsTheGrammar(std::string_view(bytes).substr(0, 64));
  return 0;
}
