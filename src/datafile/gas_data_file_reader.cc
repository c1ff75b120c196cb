#include "datafile/gas_data_file_reader.h"

#include <cstdint>
#include <string_view>

#include "datafile/canonical_record_line.h"
#include "numbers/decimal_number.h"

namespace tambro {
namespace {

constexpr int kEnd = TextReader::kEnd;

// The lines that the reader's current block holds whole, read in place
// with the reader's own peek and get: the record functions below take
// either, and over memory they run at the speed of a pointer. The last
// character is a line end, and no record function reads past a line end
// (dropRestOfLine stops right after it), so the end needs no check.
class LinesInBlock {
 public:
  explicit LinesInBlock(std::string_view line)
      : start_(line.data()), next_(line.data()) {}
  int peek() const { return static_cast<unsigned char>(*next_); }
  int get() { return static_cast<unsigned char>(*next_++); }
  std::size_t taken() const { return static_cast<std::size_t>(next_ - start_); }

 private:
  const char* start_;
  const char* next_;
};

// White space before a number of a record: never a line end, so a record
// stands on one line and a line that ends early is no record.
// Inlined into every field, so that over a line in memory the position
// stays in a register.
template <typename Characters>
[[gnu::always_inline]] inline void skipSpaceWithinLine(Characters& reader) {
  for (int c = reader.peek(); c == ' ' || (c != kEnd && c != '\n' &&
                                           isReadSpace(static_cast<char>(c)));
       c = reader.peek())
    reader.get();
}

// White space before a record: blank lines and the rest of the line before.
void skipSpace(TextReader& reader) {
  while (reader.peek() != kEnd && isReadSpace(static_cast<char>(reader.peek())))
    reader.get();
}

// "%u" for a date field: white space, an optional sign, then digits. The
// value must fit the field: a number over `largest` is no date field, and
// so is a negative one, which "%u" would wrap to a number far over any
// field.
template <typename Characters>
bool readDateField(Characters& reader, std::uint32_t largest,
                   std::uint32_t* value) {
  skipSpaceWithinLine(reader);
  bool negative = false;
  if (reader.peek() == '+' || reader.peek() == '-')
    negative = reader.get() == '-';
  if (!isDecimalDigit(reader.peek())) return false;
  std::uint32_t magnitude = 0;
  bool fits = true;
  while (isDecimalDigit(reader.peek())) {
    const auto digit = static_cast<std::uint32_t>(reader.get() - '0');
    if (fits) magnitude = magnitude * 10 + digit;
    if (magnitude > largest) fits = false;
  }
  if (negative && magnitude != 0) fits = false;
  *value = magnitude;
  return fits;
}

// Most fields are plain decimals of a few digits, "-1.500" or "1234". Such
// a number of at most 19 digits whose digits, read as a whole number, are
// at most 2^53 is the quotient of two doubles that are exact, so one
// division rounds it correctly. Longer numbers and those with an exponent
// go to the scanner, which is handed the characters already taken.
constexpr int kPlainDigitLimit = 19;
constexpr std::uint64_t kLargestExactInteger = std::uint64_t{1} << 53;
constexpr double kExactPowersOfTen[kPlainDigitLimit + 1] = {
    1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,
    1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19};

// The start of a number as far as it is plain: its sign, digits and point.
// The digits read as one whole number keep the text, leading zeros and all,
// through their count, so the scanner can be handed it again.
struct PlainDecimal {
  char sign = 0;  // '+', '-' or none
  std::uint64_t digits = 0;
  int wholeDigits = 0;
  bool point = false;
  int decimals = 0;

  int digitCount() const { return wholeDigits + decimals; }

  void offerTo(DecimalNumberScanner& scanner) const {
    char text[kPlainDigitLimit];
    std::uint64_t rest = digits;
    for (int i = digitCount() - 1; i >= 0; --i) {
      text[i] = static_cast<char>('0' + rest % 10);
      rest /= 10;
    }
    if (sign != 0) scanner.offer(sign);
    for (int i = 0; i < wholeDigits; ++i) scanner.offer(text[i]);
    if (point) scanner.offer('.');
    for (int i = wholeDigits; i < digitCount(); ++i) scanner.offer(text[i]);
  }
};

bool isExponentMark(int c) {
  return c == 'E' || c == 'e' || c == 'D' || c == 'd';
}

// "%f" with the program's own number grammar: a value too large for a
// double is no number, so no infinity ever comes out of a file.
// `digits`, when given, gets the digits of a plain decimal.
template <typename Characters>
bool readDecimalField(Characters& reader, double* value,
                      RecordNumberDigits* digits) {
  skipSpaceWithinLine(reader);
  PlainDecimal plain;
  int c = reader.peek();
  if (c == '+' || c == '-') {
    plain.sign = static_cast<char>(reader.get());
    c = reader.peek();
  }
  for (; isDecimalDigit(c) && plain.digitCount() < kPlainDigitLimit;
       c = reader.peek()) {
    plain.digits =
        plain.digits * 10 + static_cast<std::uint64_t>(reader.get() - '0');
    ++plain.wholeDigits;
  }
  if (c == '.') {
    plain.point = true;
    reader.get();
    for (c = reader.peek();
         isDecimalDigit(c) && plain.digitCount() < kPlainDigitLimit;
         c = reader.peek()) {
      plain.digits =
          plain.digits * 10 + static_cast<std::uint64_t>(reader.get() - '0');
      ++plain.decimals;
    }
  }
  if (plain.digitCount() > 0 && !isDecimalDigit(c) && !isExponentMark(c) &&
      plain.digits <= kLargestExactInteger) {
    const double magnitude =
        static_cast<double>(plain.digits) / kExactPowersOfTen[plain.decimals];
    *value = plain.sign == '-' ? -magnitude : magnitude;
    if (digits != nullptr) {
      digits->digits = {plain.digits, plain.decimals, plain.sign == '-'};
      digits->exact = plain.digits < kShortestExactLimit;
    }
    return true;
  }
  if (digits != nullptr) digits->exact = false;
  DecimalNumberScanner scanner;
  plain.offerTo(scanner);
  while (reader.peek() != kEnd &&
         scanner.offer(static_cast<char>(reader.peek())))
    reader.get();
  return scanner.finish(value) == DecimalNumberScanner::Outcome::Number;
}

// A '-' of the date must follow its number directly.
template <typename Characters>
bool readDash(Characters& reader) {
  if (reader.peek() != '-') return false;
  reader.get();
  return true;
}

template <typename Characters>
bool readWholeRecord(Characters& reader, GasDataRecord* record,
                     RecordDigits* digits) {
  std::uint32_t month = 0;
  std::uint32_t day = 0;
  std::uint32_t year = 0;
  if (!readDateField(reader, kLargestMonthOrDay, &month) || !readDash(reader) ||
      !readDateField(reader, kLargestMonthOrDay, &day) || !readDash(reader) ||
      !readDateField(reader, kLargestYear, &year))
    return false;
  for (std::size_t i = 0; i < std::size(kRecordNumberFields); ++i) {
    if (!readDecimalField(reader, &(record->*kRecordNumberFields[i].value),
                          digits != nullptr ? &(*digits)[i] : nullptr))
      return false;
  }
  record->date.month = static_cast<std::uint8_t>(month);
  record->date.day = static_cast<std::uint8_t>(day);
  record->date.year = static_cast<std::uint16_t>(year);
  return true;
}

template <typename Characters>
void dropRestOfLine(Characters& reader) {
  for (int c = reader.get(); c != kEnd && c != '\n'; c = reader.get()) {
  }
}

// One attempt at a record from where `reader` stands; `record` changes
// only when a whole record was read.
template <typename Characters>
RecordStep attemptRecord(Characters& reader, GasDataRecord* record,
                         RecordDigits* digits) {
  GasDataRecord read = *record;
  if (readWholeRecord(reader, &read, digits)) {
    *record = read;
    return RecordStep::Record;
  }
  // Every failed attempt takes at least the character it failed on, so
  // the file is read through once and the next line gets its chance.
  dropRestOfLine(reader);
  return RecordStep::NotARecord;
}

// One header line, as readHeaderLines describes it. True when the read
// ended within the text, at its line end or its capacity, and not at the
// end.
bool readHeaderLine(TextReader& reader, std::size_t capacity,
                    std::string* field) {
  if (reader.peek() == kEnd) return false;
  std::string line;
  while (line.size() < capacity && reader.peek() != kEnd) {
    const char c = static_cast<char>(reader.get());
    line += c;
    if (c == '\n') break;
  }
  const bool ended = line.size() == capacity || line.back() == '\n';
  *field = std::move(line);
  return ended;
}

}  // namespace

bool readHeaderLines(TextReader& reader, std::string* operatorName,
                     std::string* wellName, std::string* columnHeaderText) {
  // Each read goes on where the last stopped, as the listing reads them.
  bool complete = readHeaderLine(reader, kNameLineCapacity, operatorName);
  complete = readHeaderLine(reader, kNameLineCapacity, wellName) && complete;
  return readHeaderLine(reader, kColumnHeaderLineCapacity, columnHeaderText) &&
         complete;
}

bool headerEndsWithin(std::string_view beginning) {
  BytesInMemory bytes(beginning);
  TextReader reader(bytes);
  std::string operatorName, wellName, columnHeaderText;
  return readHeaderLines(reader, &operatorName, &wellName, &columnHeaderText);
}

bool columnHeaderIsThirdLine(std::string_view beginning) {
  BytesInMemory bytes(beginning);
  TextReader reader(bytes);
  std::string operatorName, wellName, columnHeaderText;
  readHeaderLines(reader, &operatorName, &wellName, &columnHeaderText);
  std::string_view third = columnHeaderText;
  if (third.ends_with('\n')) third.remove_suffix(1);
  const std::size_t kept = third.find_last_not_of(" \t");
  third = third.substr(0, kept == std::string_view::npos ? 0 : kept + 1);
  return third == kColumnHeader;
}

RecordStep readRecordStep(TextReader& reader, GasDataRecord* record,
                          std::size_t* line) {
  return readRecordStep(reader, record, nullptr, line);
}

RecordStep readRecordStep(TextReader& reader, GasDataRecord* record,
                          RecordDigits* digits, std::size_t* line) {
  skipSpace(reader);
  *line = reader.lineNumber();
  if (reader.peek() == kEnd) return RecordStep::End;
  // A line lies whole in memory, carried over when it runs past a block's
  // end, and is read in place; only one far longer than a record is read
  // through the reader.
  const std::string_view inBlock = reader.wholeLines();
  if (inBlock.empty()) return attemptRecord(reader, record, digits);
  LinesInBlock characters(inBlock);
  const RecordStep step = attemptRecord(characters, record, digits);
  reader.skip(characters.taken());
  return step;
}

RecordStep readExportedRecordStep(TextReader& reader, ExportedRecord* exported,
                                  std::size_t* line) {
  skipSpace(reader);
  *line = reader.lineNumber();
  if (reader.peek() == kEnd) return RecordStep::End;
  const std::string_view inBlock = reader.wholeLines();
  if (const std::size_t length = canonicalRecordLineLength(
          inBlock, &exported->record.date, &exported->texts)) {
    exported->textsGiven = true;
    reader.skip(length);
    return RecordStep::Record;
  }
  // Nothing of the line has been taken: it is read the way of every record.
  exported->textsGiven = false;
  return readRecordStep(reader, &exported->record, &exported->digits, line);
}

bool readListedRecord(TextReader& reader, GasDataRecord* record,
                      std::string_view* storedLine) {
  skipSpace(reader);
  if (reader.peek() == kEnd) return false;
  // A line that lies whole in memory and is already the formatter's text
  // is taken as it stands; any other goes the way of every record, and so
  // do the lines after it up to the next record.
  const std::string_view inBlock = reader.wholeLines();
  if (const std::size_t length =
          canonicalRecordLineLength(inBlock, &record->date)) {
    *storedLine = inBlock.substr(0, length);
    reader.skip(length);
    return true;
  }
  *storedLine = {};
  return readRecord(reader, record);
}

std::string_view readListedRun(TextReader& reader, const MonthText& month) {
  const std::string_view inBlock = reader.wholeLines();
  std::size_t length = 0;
  std::size_t lines = 0;
  // A stored line starts with its month, never with the white space that
  // readListedRecord would pass over first.
  while (const std::size_t line =
             canonicalRecordLineLengthIn(inBlock.substr(length), month)) {
    length += line;
    ++lines;
  }
  reader.skipLines(length, lines);
  return inBlock.substr(0, length);
}

bool readRecord(TextReader& reader, GasDataRecord* record) {
  std::size_t line = 0;
  for (;;) {
    switch (readRecordStep(reader, record, &line)) {
      case RecordStep::Record:
        return true;
      case RecordStep::End:
        return false;
      case RecordStep::NotARecord:
        break;
    }
  }
}

}  // namespace tambro
