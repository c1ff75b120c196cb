#include "datafile/gas_data_file_reader.h"

#include <cstdint>
#include <cstring>
#include <string_view>

#include "calendar/date_text.h"
#include "datafile/fixed_record_layout.h"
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
  explicit LinesInBlock(const char* start) : start_(start), next_(start) {}
  int peek() const { return static_cast<unsigned char>(*next_); }
  int get() { return static_cast<unsigned char>(*next_++); }
  std::size_t taken() const { return static_cast<std::size_t>(next_ - start_); }
  const char* here() const { return next_; }
  void skip(std::size_t count) { next_ += count; }

 private:
  const char* start_;
  const char* next_;
};

// A line far longer than a record line, read through the text reader
// itself; its text is not held.
class CharactersOfStream {
 public:
  explicit CharactersOfStream(TextReader& reader) : reader_(reader) {}
  int peek() { return reader_.peek(); }
  int get() { return reader_.get(); }
  const char* here() const { return nullptr; }

 private:
  TextReader& reader_;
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
// double is no number, so no infinity ever comes out of a file. `*digits`
// gets the digits of a plain decimal, `*text` the number's text when the
// characters are in memory.
template <typename Characters>
bool readDecimalField(Characters& reader, double* value,
                      RecordNumberDigits* digits, std::string_view* text) {
  skipSpaceWithinLine(reader);
  const char* const start = reader.here();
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
  bool read = false;
  if (plain.digitCount() > 0 && !isDecimalDigit(c) && !isExponentMark(c) &&
      plain.digits <= kLargestExactInteger) {
    const double magnitude =
        static_cast<double>(plain.digits) / kExactPowersOfTen[plain.decimals];
    *value = plain.sign == '-' ? -magnitude : magnitude;
    digits->digits = {plain.digits, plain.decimals, plain.sign == '-'};
    digits->exact = plain.digits < kShortestExactLimit;
    read = true;
  } else {
    digits->exact = false;
    DecimalNumberScanner scanner;
    plain.offerTo(scanner);
    while (reader.peek() != kEnd &&
           scanner.offer(static_cast<char>(reader.peek())))
      reader.get();
    read = scanner.finish(value) == DecimalNumberScanner::Outcome::Number;
  }
  *text = start != nullptr
              ? std::string_view(
                    start, static_cast<std::size_t>(reader.here() - start))
              : std::string_view();
  return read;
}

// A '-' of the date must follow its number directly.
template <typename Characters>
bool readDash(Characters& reader) {
  if (reader.peek() != '-') return false;
  reader.get();
  return true;
}

template <typename Characters>
bool readDate(Characters& reader, CalendarDate* date) {
  std::uint32_t month = 0;
  std::uint32_t day = 0;
  std::uint32_t year = 0;
  if (!readDateField(reader, kLargestMonthOrDay, &month) || !readDash(reader) ||
      !readDateField(reader, kLargestMonthOrDay, &day) || !readDash(reader) ||
      !readDateField(reader, kLargestYear, &year))
    return false;
  date->month = static_cast<std::uint8_t>(month);
  date->day = static_cast<std::uint8_t>(day);
  date->year = static_cast<std::uint16_t>(year);
  return true;
}

template <typename Characters>
bool readNumbers(Characters& reader, GasDataRecord* values,
                 RecordDigits* digits, RecordNumberTexts* texts) {
  for (std::size_t i = 0; i < std::size(kRecordNumberFields); ++i) {
    if (!readDecimalField(reader, &(values->*kRecordNumberFields[i].value),
                          &(*digits)[i], &(*texts)[i]))
      return false;
  }
  return true;
}

// Whether `lines` start with the `length` bytes of `text`, which they hold
// more than: a date text of 8 to 13 bytes, as most are, is compared as two
// words that overlap.
bool startsWith(const char* lines, const char* text, std::size_t length) {
  if (length < 8) return std::memcmp(lines, text, length) == 0;
  std::uint64_t linesStart, textStart, linesEnd, textEnd;
  std::memcpy(&linesStart, lines, 8);
  std::memcpy(&textStart, text, 8);
  std::memcpy(&linesEnd, lines + length - 8, 8);
  std::memcpy(&textEnd, text + length - 8, 8);
  return linesStart == textStart && linesEnd == textEnd;
}

template <typename Characters>
void dropRestOfLine(Characters& reader) {
  for (int c = reader.get(); c != kEnd && c != '\n'; c = reader.get()) {
  }
}

// One header line, as readHeader describes it. True when the read ended
// within the text, at its line end or its capacity, and not at the end.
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

GasDataFileReader::GasDataFileReader(ByteSource& source)
    : ownText_(std::in_place, source), reader_(*ownText_) {}

GasDataFileReader::GasDataFileReader(TextReader& text) : reader_(text) {}

bool GasDataFileReader::readHeader(std::string* operatorName,
                                   std::string* wellName,
                                   std::string* columnHeaderText) {
  // Each read goes on where the last stopped.
  bool complete = readHeaderLine(reader_, kNameLineCapacity, operatorName);
  complete = readHeaderLine(reader_, kNameLineCapacity, wellName) && complete;
  return readHeaderLine(reader_, kColumnHeaderLineCapacity, columnHeaderText) &&
         complete;
}

bool GasDataFileReader::next() {
  skipSpace(reader_);
  lineNumber_ = reader_.lineNumber();
  if (reader_.peek() == kEnd) return false;
  // A line lies whole in memory, carried over when it runs past a block's
  // end, and is read in place; only one far longer than a record is read
  // through the text reader.
  const std::string_view inBlock = reader_.wholeLines();
  if (inBlock.empty())
    readFromStream();
  else
    readInBlock(inBlock);
  return true;
}

// `lines` end with a line end, and nothing here reads past one.
void GasDataFileReader::readInBlock(std::string_view lines) {
  const char* const start = lines.data();
  LinesInBlock characters(start);
  // The lines of one day start with the same date text: then its date is
  // known without reading it.
  bool dateFormatted = false;
  if (lastDateLength_ != 0 && lines.size() > lastDateLength_ &&
      lines[lastDateLength_] == ' ' &&
      startsWith(start, lastDateText_, lastDateLength_)) {
    characters.skip(lastDateLength_);
    date_ = lastDate_;
    dateFormatted = true;
  } else if (readDate(characters, &date_)) {
    // The formatter's date text is the one it writes for the date read.
    char written[kMaxMonthDayYearLength];
    const std::size_t length =
        static_cast<std::size_t>(writeMonthDayYear(written, date_) - written);
    dateFormatted = characters.taken() == length &&
                    std::memcmp(start, written, length) == 0;
    if (dateFormatted) {
      std::memcpy(lastDateText_, written, length);
      lastDateLength_ = length;
      lastDate_ = date_;
    }
  } else {
    dropRestOfLine(characters);
    reader_.skip(characters.taken());
    isRecord_ = false;
    return;
  }
  isRecord_ = true;
  const char* const numbers = characters.here();
  const char* const end = lines.data() + lines.size();
  if (dateFormatted &&
      static_cast<std::size_t>(end - numbers) > kFixedStretchLength &&
      numbers[kFixedStretchLength] == '\n') {
    formattedStarts_ = fixedLayoutStarts(numbers);
    if (formattedStarts_ != 0) {
      isFormatted_ = true;
      textsFound_ = false;
      valuesRead_ = false;
      text_ = std::string_view(
          start,
          static_cast<std::size_t>(numbers + kFixedStretchLength - start));
      reader_.skip(text_.size() + 1);  // through the line end
      return;
    }
  }
  isFormatted_ = false;
  textsFound_ = true;
  if (!readNumbers(characters, &values_, &digits_, &numberTexts_)) {
    dropRestOfLine(characters);
    isRecord_ = false;
  }
  valuesRead_ = true;
  values_.date = date_;
  text_ = std::string_view(start, characters.taken());
  reader_.skip(characters.taken());
}

void GasDataFileReader::readFromStream() {
  CharactersOfStream characters(reader_);
  isFormatted_ = false;
  textsFound_ = true;
  valuesRead_ = true;
  text_ = {};
  isRecord_ = readDate(characters, &date_) &&
              readNumbers(characters, &values_, &digits_, &numberTexts_);
  // Every failed attempt takes at least the character it failed on, so the
  // file is read through once and the next line gets its chance.
  if (!isRecord_) dropRestOfLine(characters);
  values_.date = date_;
  numberTexts_ = {};
}

// A formatted record's numbers are read from their texts, which are plain
// decimals followed by a space or the line end.
void GasDataFileReader::readValues() {
  readFormattedTexts();
  for (std::size_t i = 0; i < std::size(kRecordNumberFields); ++i) {
    LinesInBlock characters(numberTexts_[i].data());
    std::string_view text;
    readDecimalField(characters, &(values_.*kRecordNumberFields[i].value),
                     &digits_[i], &text);
  }
  values_.date = date_;
  valuesRead_ = true;
}

void GasDataFileReader::readFormattedTexts() {
  if (textsFound_) return;
  fixedLayoutTexts(text_.data() + text_.size() - kFixedStretchLength,
                   formattedStarts_, &numberTexts_);
  textsFound_ = true;
}

const RecordNumberTexts& GasDataFileReader::numberTexts() {
  readFormattedTexts();
  return numberTexts_;
}

const GasDataRecord& GasDataFileReader::values() {
  if (!valuesRead_) readValues();
  return values_;
}

const RecordDigits& GasDataFileReader::digits() {
  if (!valuesRead_) readValues();
  return digits_;
}

bool headerEndsWithin(std::string_view beginning) {
  BytesInMemory bytes(beginning);
  GasDataFileReader reader(bytes);
  std::string operatorName, wellName, columnHeaderText;
  return reader.readHeader(&operatorName, &wellName, &columnHeaderText);
}

bool isColumnHeaderText(std::string_view columnHeaderText) {
  std::string_view third = withoutLineEnd(columnHeaderText);
  const std::size_t kept = third.find_last_not_of(" \t");
  third = third.substr(0, kept == std::string_view::npos ? 0 : kept + 1);
  return third == kColumnHeader;
}

bool columnHeaderIsThirdLine(std::string_view beginning) {
  BytesInMemory bytes(beginning);
  TextReader text(bytes);
  GasDataFileReader reader(text);
  std::string operatorName, wellName, columnHeaderText;
  reader.readHeader(&operatorName, &wellName, &columnHeaderText);
  return isColumnHeaderLine(columnHeaderText, text);
}

bool isColumnHeaderLine(std::string_view columnHeaderText, TextReader& text) {
  if (!isColumnHeaderText(columnHeaderText)) return false;
  if (columnHeaderText.ends_with('\n')) return true;
  while (text.peek() == ' ' || text.peek() == '\t') text.get();
  return text.peek() == '\n' || text.peek() == kEnd;
}

std::string_view withoutLineEnd(std::string_view line) {
  if (line.ends_with('\n')) line.remove_suffix(1);
  return line;
}

}  // namespace tambro
