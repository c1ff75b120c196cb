// Fuzzes the gas data file reader with whole files: header lines and
// records, 1Ah, CR LF and whatever else the bytes hold. Reading must end
// without fault, give the same lines and records whether the file comes in
// one read or a byte at a time, keep each header line within its room, and
// every record read must show the same text after it is written and read
// back again. A number field reads as the number grammar reads its text,
// the listing's copied lines and runs of lines are the formatter's, exact
// digits and the CSV export's numbers taken as text give the shortest
// text, and what the listing shows of a header line acts on no terminal.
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

using tambro::GasDataRecord;
using tambro::MemorySource;
using tambro::TextReader;

constexpr std::size_t kAllAtOnce = static_cast<std::size_t>(-1);

struct FileRead {
  std::string operatorName = "typed operator\n";
  std::string wellName = "typed well\n";
  std::string columnHeaderText = "program header";
  std::vector<GasDataRecord> records;
};

FileRead readFile(const std::string& bytes, std::size_t chunk) {
  MemorySource source(bytes, chunk);
  TextReader reader(source);
  FileRead read;
  tambro::readHeaderLines(reader, &read.operatorName, &read.wellName,
                          &read.columnHeaderText);
  GasDataRecord record;
  while (tambro::readRecord(reader, &record)) read.records.push_back(record);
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
  FUZZ_CHECK(a.records.size() == b.records.size());
  for (std::size_t i = 0; i < a.records.size(); ++i)
    FUZZ_CHECK(sameRecord(a.records[i], b.records[i]));
}

// Written as a line of a file, read back and written again, a record gives
// the same text: the listing shows what the file holds.
void checkRoundTrip(const GasDataRecord& record) {
  const std::string line = tambro::formatRecordLine(record);
  MemorySource source(line + std::string(tambro::kLineEnd));
  TextReader reader(source);
  GasDataRecord again;
  FUZZ_CHECK(tambro::readRecord(reader, &again));
  FUZZ_CHECK(tambro::formatRecordLine(again) == line);
  FUZZ_CHECK(!tambro::readRecord(reader, &again));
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
  TextReader reader(source);
  GasDataRecord record;
  FUZZ_CHECK(tambro::readRecord(reader, &record));
  FUZZ_CHECK(sameBits(record.tubeSize, expected));
  FUZZ_CHECK(sameBits(record.flowRate, expected));
}

// The listing's fast path, which copies a line that is already the
// formatter's text, lists the same bytes and dates as formatting every
// record does, whatever the read size.
void checkListedAsFormatted(const std::string& bytes, std::size_t chunk) {
  MemorySource formattedSource(bytes, chunk);
  MemorySource listedSource(bytes, chunk);
  TextReader formatted(formattedSource);
  TextReader listed(listedSource);
  std::string ignored;
  tambro::readHeaderLines(formatted, &ignored, &ignored, &ignored);
  tambro::readHeaderLines(listed, &ignored, &ignored, &ignored);
  for (;;) {
    GasDataRecord expected;
    GasDataRecord record;
    std::string_view storedLine;
    const bool more = tambro::readRecord(formatted, &expected);
    FUZZ_CHECK(more == tambro::readListedRecord(listed, &record, &storedLine));
    if (!more) return;
    FUZZ_CHECK(sameDay(record.date, expected.date));
    const std::string line = tambro::formatRecordLine(expected) + "\n";
    if (storedLine.empty()) {
      FUZZ_CHECK(sameRecord(record, expected));
    } else {
      FUZZ_CHECK(storedLine == line);
    }
  }
}

// The screen listing of a month, which shows runs of such lines straight
// from the reader's block, shows what formatting every record of the month
// shows and stops at the same record of another month, whatever the read
// size.
void checkMonthListedAsFormatted(const std::string& bytes, std::size_t chunk,
                                 const tambro::ListingRequest& request) {
  MemorySource formattedSource(bytes, chunk);
  TextReader formatted(formattedSource);
  std::string ignored;
  tambro::readHeaderLines(formatted, &ignored, &ignored, &ignored);
  std::string expected;
  bool expectedComplete = true;
  GasDataRecord record;
  while (tambro::readRecord(formatted, &record)) {
    if (record.date.month != static_cast<std::uint8_t>(request.month) ||
        record.date.year != static_cast<std::uint16_t>(request.year)) {
      expectedComplete = false;
      break;
    }
    expected += tambro::formatRecordLine(record) + "\n";
  }
  MemorySource listedSource(bytes, chunk);
  TextReader listed(listedSource);
  tambro::readHeaderLines(listed, &ignored, &ignored, &ignored);
  std::string shown;
  const bool complete = tambro::showMonthLines(
      listed, request, [&](std::string_view text) { shown += text; });
  FUZZ_CHECK(complete == expectedComplete);
  FUZZ_CHECK(shown == expected);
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
// text is the one std::to_chars writes for the value read.
void checkDigitsAsToChars(const std::string& bytes) {
  MemorySource source(bytes);
  TextReader reader(source);
  GasDataRecord record;
  tambro::RecordDigits digits;
  std::size_t line = 0;
  for (;;) {
    const tambro::RecordStep step =
        tambro::readRecordStep(reader, &record, &digits, &line);
    if (step == tambro::RecordStep::End) return;
    if (step != tambro::RecordStep::Record) continue;
    for (std::size_t i = 0; i < digits.size(); ++i) {
      if (!digits[i].exact) continue;
      char shortest[tambro::kMaxShortestLength];
      const char* end = tambro::writeShortest(shortest, digits[i].digits);
      checkIsToChars(
          std::string_view(shortest, static_cast<std::size_t>(end - shortest)),
          record.*tambro::kRecordNumberFields[i].value);
    }
  }
}

// The CSV export's steps are readRecordStep's, and a number it takes as
// the formatter's text gives the shortest text that std::to_chars writes
// for the value read.
void checkExportedAsRead(const std::string& bytes, std::size_t chunk) {
  MemorySource readSource(bytes, chunk);
  MemorySource exportedSource(bytes, chunk);
  TextReader read(readSource);
  TextReader exported(exportedSource);
  GasDataRecord record;
  tambro::ExportedRecord exportedRecord;
  std::size_t line = 0;
  std::size_t exportedLine = 0;
  for (;;) {
    const tambro::RecordStep step =
        tambro::readRecordStep(read, &record, &line);
    FUZZ_CHECK(step == tambro::readExportedRecordStep(exported, &exportedRecord,
                                                      &exportedLine));
    FUZZ_CHECK(line == exportedLine);
    if (step == tambro::RecordStep::End) return;
    if (step != tambro::RecordStep::Record || !exportedRecord.textsGiven)
      continue;
    FUZZ_CHECK(sameDay(exportedRecord.record.date, record.date));
    for (std::size_t i = 0; i < exportedRecord.texts.size(); ++i) {
      char shortest[64];
      const char* end =
          tambro::writeShortestOfFixed(shortest, exportedRecord.texts[i]);
      checkIsToChars(
          std::string_view(shortest, static_cast<std::size_t>(end - shortest)),
          record.*tambro::kRecordNumberFields[i].value);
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
  checkListedAsFormatted(bytes, kAllAtOnce);
  if (size > 0) checkListedAsFormatted(bytes, 1 + data[0] % 128);
  // The month of the first record, as a listing of a file mostly asks.
  tambro::ListingRequest request{"file", true, 3, 1991};
  if (!whole.records.empty()) {
    request.month = whole.records.front().date.month;
    request.year = whole.records.front().date.year;
  }
  checkMonthListedAsFormatted(bytes, kAllAtOnce, request);
  if (size > 0) checkMonthListedAsFormatted(bytes, 1 + data[0] % 128, request);
  checkDigitsAsToChars(bytes);
  checkExportedAsRead(bytes, kAllAtOnce);
  if (size > 0) checkExportedAsRead(bytes, 1 + data[0] % 128);
  checkFieldAsTheGrammar(std::string_view(bytes).substr(0, 64));
  return 0;
}
