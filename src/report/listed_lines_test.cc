// The lines a listing shows as the file holds them: the reader tells the
// formatter's own lines, and the listing of a month shows what formatting
// every record would show.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "datafile/gas_data_file_format.h"
#include "datafile/gas_data_file_reader.h"
#include "report/monthly_listing.h"
#include "testing/memory_source.h"
#include "testing/sample_lines.h"

namespace tambro {
namespace {

// What the slow way says of a line: it reads as one record that takes the
// whole line, and the formatter writes that record as the very same line.
bool formatterWritesLine(const std::string& line, CalendarDate* date) {
  MemorySource source(line + "\n");
  GasDataFileReader reader(source);
  if (!reader.next() || !reader.isRecord() || reader.text() != line ||
      formatRecordLine(reader.values()) != line)
    return false;
  *date = reader.values().date;
  return !reader.next();
}

// Lines of every kind, made from one seed: the formatter's own lines, the
// same with one small change, random bytes of the record alphabet, and
// hand-picked lines that trap a careless test.
class LineMaker {
 public:
  explicit LineMaker(std::uint32_t seed) : random_(seed) {}

  // From now on every line is of the month and year of `date`, with a day
  // of its own: the lines of a file that a listing goes through.
  void keepMonth(CalendarDate date) { month_ = date; }

  std::string canonical() {
    GasDataRecord record;
    record.date.month =
        static_cast<std::uint8_t>(pick(0, 3) ? pick(1, 12) : pick(0, 255));
    record.date.day =
        static_cast<std::uint8_t>(pick(0, 3) ? pick(1, 31) : pick(0, 255));
    record.date.year = static_cast<std::uint16_t>(pick(0, 3) ? pick(1980, 2030)
                                                             : pick(0, 65535));
    if (month_) {
      record.date.month = month_->month;
      record.date.year = month_->year;
    }
    const bool readings = pick(0, 1);
    for (const RecordNumberField& field : kRecordNumberFields)
      record.*field.value = readings ? reading(field) : number(field.precision);
    return formatRecordLine(record);
  }

  // One edit of a formatter's line: the kind a hand or another program
  // makes, each of which the formatter would not write.
  std::string nearlyCanonical() {
    std::string line = canonical();
    const std::size_t at =
        static_cast<std::size_t>(pick(0, static_cast<int>(line.size()) - 1));
    static const std::vector<std::string> kInserts = {
        " ",  "+",  "0",  "-",  ".", "e0", "E+1",
        "d2", "\r", "\t", "\v", "5", "-0", "x"};
    switch (pick(0, 6)) {
      case 0:  // something put in
        line.insert(at, kInserts[static_cast<std::size_t>(
                            pick(0, static_cast<int>(kInserts.size()) - 1))]);
        break;
      case 1:  // a character taken out
        line.erase(at, 1);
        break;
      case 2:  // a character replaced
        line[at] = "0123456789 .-+e\r/:"[pick(0, 17)];
        break;
      case 3:  // a space between number and number moved
        if (const std::size_t space = line.find(' ', at);
            space != std::string::npos) {
          line.erase(space, 1);
          line.insert(
              static_cast<std::size_t>(pick(0, static_cast<int>(line.size()))),
              " ");
        }
        break;
      case 4:  // more at the end of the line
        line += pick(0, 1) ? " " : " 7";
        break;
      case 5:  // the line cut short
        line.resize(at);
        break;
      default:  // a digit doubled, as a leading zero or a longer field
        if (const std::size_t digit = line.find_first_of("0123456789", at);
            digit != std::string::npos)
          line.insert(digit, 1, line[digit]);
        break;
    }
    return line;
  }

  std::string randomBytes() {
    static constexpr std::string_view kAlphabet =
        "0123456789       .-+eEdD\r\t\f/:";
    std::string line;
    const int length = pick(0, 80);
    for (int i = 0; i < length; ++i)
      line += kAlphabet[static_cast<std::size_t>(
          pick(0, static_cast<int>(kAlphabet.size()) - 1))];
    if (pick(0, 1)) line.insert(0, "3-7-1991 ");
    return line;
  }

 private:
  int pick(int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random_);
  }

  // A number as a meter gives it: within its field's width, now and then
  // negative, with a zero or a few digits before the point.
  double reading(const RecordNumberField& field) {
    const int wholeRoom =
        field.width - (field.precision > 0 ? field.precision + 1 : 0);
    const bool negative = wholeRoom > 1 && pick(0, 5) == 0;
    const int wholeDigits = pick(1, wholeRoom - (negative ? 1 : 0));
    const double whole =
        pick(0, 3) == 0
            ? 0
            : pick(0, static_cast<int>(std::pow(10, wholeDigits)) - 1);
    const double unit = std::pow(10.0, field.precision);
    const double value = whole + pick(0, static_cast<int>(unit) - 1) / unit;
    return negative ? -value : value;
  }

  // Readings of a meter, and numbers no meter gives: long, negative, -0,
  // halfway between two texts, and far too wide for their field.
  double number(int precision) {
    const double unit = std::pow(10.0, -precision);
    switch (pick(0, 7)) {
      case 0:
        return -0.0;
      case 1:  // a tie of the last decimal
        return (pick(0, 2000) + 0.5) * unit * (pick(0, 1) ? 1 : -1);
      case 2:  // up to 18 digits
        return std::floor(
                   std::uniform_real_distribution<double>(0, 1)(random_) *
                   std::pow(10.0, pick(1, 18))) *
               unit;
      case 3:
        return std::uniform_real_distribution<double>(-1e6, 1e6)(random_);
      case 4:
        return std::pow(10.0, pick(-12, 40)) * (pick(0, 1) ? 1 : -1);
      default:  // a reading as stored
        return pick(0, 99999) * unit;
    }
  }

  std::mt19937 random_;
  std::optional<CalendarDate> month_;
};

// The reader's verdict on a line, followed by another line as in a block
// of a file.
bool isCanonical(const std::string& line, CalendarDate* date) {
  MemorySource source(line + "\n" + kMarch8 + "\n");
  GasDataFileReader reader(source);
  if (!reader.next() || reader.lineNumber() != 1 || !reader.isRecord() ||
      !reader.isFormatted())
    return false;
  // White space before a record is no part of it.
  EXPECT_EQ(reader.text(), formatRecordLine(reader.values())) << line;
  *date = reader.date();
  return reader.text() == line;
}

struct Verdicts {
  int fast = 0;
  int total = 0;
};

// The reader never calls a line the formatter's that the formatter would
// write otherwise, and it reads the same date as the slow way.
Verdicts checkAgainstFormatter(const std::vector<std::string>& lines) {
  Verdicts verdicts;
  for (const std::string& line : lines) {
    CalendarDate fastDate;
    const bool fast = isCanonical(line, &fastDate);
    CalendarDate slowDate;
    if (fast) {
      EXPECT_TRUE(formatterWritesLine(line, &slowDate)) << '"' << line << '"';
      EXPECT_EQ(fastDate.month, slowDate.month) << line;
      EXPECT_EQ(fastDate.day, slowDate.day) << line;
      EXPECT_EQ(fastDate.year, slowDate.year) << line;
    }
    verdicts.fast += fast;
    ++verdicts.total;
  }
  return verdicts;
}

TEST(ListedLinesTest, TakesOnlyLinesThatTheFormatterWritesSo) {
  LineMaker maker(20260318);
  std::vector<std::string> canonical, nearly, random;
  for (int i = 0; i < 4000; ++i) {
    canonical.push_back(maker.canonical());
    nearly.push_back(maker.nearlyCanonical());
    random.push_back(maker.randomBytes());
  }
  const Verdicts ofCanonical = checkAgainstFormatter(canonical);
  checkAgainstFormatter(nearly);
  checkAgainstFormatter(random);
  // The fast path is no path at all if it takes none of the lines it is
  // for: most of the formatter's lines have numbers of few digits.
  EXPECT_GT(ofCanonical.fast, ofCanonical.total / 3);
}

TEST(ListedLinesTest, DecidesHandPickedLines) {
  struct Case {
    std::string line;
    bool canonical;
  };
  const std::string kTail =
      "        1.500     515    50     60   0.650       1234";
  const std::vector<Case> cases = {
      {kMarch7, true},
      {kMarch8, true},
      {"3-7-1991    -0" + kTail, true},  // the formatter writes -0.0 so
      // Wider than its field: the formatter's, but formatted to be shown.
      {"3-7-1991    -12" + kTail, false},
      {"3-7-1991    123" + kTail, false},
      {"0-0-0     4" + kTail, true},
      {"255-255-65535     4" + kTail, true},
      {"3-7-1991    +4" + kTail, false},
      {"3-7-1991    04" + kTail, false},
      {"3-7-1991     4 " + kTail, false},  // an extra space
      {"3-7-1991    4" + kTail, false},    // one too few
      {"03-7-1991     4" + kTail, false},
      {"3-07-1991     4" + kTail, false},
      {"256-7-1991     4" + kTail, false},
      {"3-7-65536     4" + kTail, false},
      {"3-7-1991     4e0" + kTail, false},
      {"3-7-1991     4        1.500   - 515    50     60   0.650       1234",
       false},
      {"3-7-1991     4        1.500    -515    50     60   0.650       1234",
       true},
      {"3-7-1991     4        1.500    -015    50     60   0.650       1234",
       false},
      {"3-7-1991     4        1.500    --15    50     60   0.650       1234",
       false},
      {"3-7-1991     4        1.500       0    50     60   0.650       1234",
       true},
      {"3-7-1991     4        1.500      00    50     60   0.650       1234",
       false},
      {"3-7-1991     4\r" + kTail, false},
      {"3-7-1991\t     4" + kTail, false},
      {"3-7-1991     4        1.500     515    50     60   0.650      1234 ",
       false},
      {"3-7-1991     4        1.500     515    50     60   0.650       "
       "12345678901234567",
       false},
      {"3-7-1991     4        1.50      515    50     60   0.650       1234",
       false},
      {"3-7-1991     4        1.5000    515    50     60   0.650       1234",
       false},
      {"3-7-1991     4        1.500     515    50     60   0.650       1234.",
       false},
      {"3-7-1991     4        1.500     515    50     60   0.650", false},
      {"3-7-1991     4        1.500     515    50     60   0.650       1234 "
       "3-8-1991     4" +
           kTail,
       false},
  };
  for (const Case& c : cases) {
    CalendarDate date;
    EXPECT_EQ(isCanonical(c.line, &date), c.canonical) << c.line;
  }
  checkAgainstFormatter([&] {
    std::vector<std::string> lines;
    lines.reserve(std::size(cases));
    for (const Case& c : cases) lines.push_back(c.line);
    return lines;
  }());
}

// Over whole files, wherever the blocks of the file end, each line the
// reader calls the formatter's is what the formatter writes for the values
// read, and some are.
TEST(ListedLinesTest, ListsAsTheFormatterWouldOverWholeFiles) {
  LineMaker maker(1991);
  std::mt19937 random(7);
  for (int file = 0; file < 20; ++file) {
    std::string bytes;
    for (int i = 0; i < 300; ++i) {
      const int kind = static_cast<int>(random() % 4);
      bytes += kind == 0   ? maker.nearlyCanonical()
               : kind == 1 ? maker.randomBytes()
                           : maker.canonical();
      bytes += random() % 8 == 0    ? "\n"
               : random() % 16 == 0 ? "\r\n\r\n"
                                    : "\r\n";
    }
    // Short reads put line ends across blocks, long ones whole lines in them.
    const bool shortReads = file % 4 == 0;
    const std::size_t chunk =
        shortReads ? 1 + random() % 100 : 1000 + random() % 5000;
    MemorySource source(bytes, chunk);
    GasDataFileReader reader(source);
    int formatted = 0;
    while (reader.next()) {
      if (!reader.isRecord() || !reader.isFormatted()) continue;
      ++formatted;
      EXPECT_EQ(reader.text(), formatRecordLine(reader.values()))
          << "file " << file;
    }
    if (!shortReads) {
      EXPECT_GT(formatted, 0);
    }
  }
}

// What a listing shows the slow way: every record read into numbers and
// formatted, up to the first of another month.
std::string listedByFormatting(const std::string& bytes, std::size_t chunk,
                               const ListingRequest& request, bool* complete) {
  MemorySource source(bytes, chunk);
  GasDataFileReader reader(source);
  std::string shown;
  *complete = true;
  while (reader.next()) {
    if (!reader.isRecord()) continue;
    const GasDataRecord& record = reader.values();
    if (record.date.month != static_cast<std::uint8_t>(request.month) ||
        record.date.year != static_cast<std::uint16_t>(request.year)) {
      *complete = false;
      break;
    }
    shown += formatRecordLine(record) + "\n";
  }
  return shown;
}

// The screen listing, with its runs of lines copied from the reader's
// block, shows what formatting every record shows, and stops where it
// stops: over files of one month's lines, with lines no formatter wrote,
// lines that are not records, blank lines and now and then a record of
// another month.
TEST(ListedLinesTest, ListsAMonthAsFormattingEveryRecordDoes) {
  LineMaker maker(31);
  CalendarDate march1991;
  march1991.month = 3;
  march1991.year = 1991;
  maker.keepMonth(march1991);
  std::mt19937 random(1991);
  const std::vector<std::string> kOtherMonths = {
      "4-1-1991     4        1.500     515    50     60   0.650       1234",
      "3-1-19910     4        1.500     515    50     60   0.650       1234",
      "3-1-199     4        1.500     515    50     60   0.650       1234",
      "13-1-1991     4        1.500     515    50     60   0.650       1234",
      "03-1-1991     4        1.500     515    50     60   0.650       1234",
  };
  int copied = 0;
  for (int file = 0; file < 40; ++file) {
    std::string bytes;
    const int lines = 50 + static_cast<int>(random() % 600);
    // Half of the files have a record of another month somewhere.
    const int otherMonthAt =
        file % 2 == 0
            ? static_cast<int>(random() % static_cast<unsigned>(lines))
            : lines;
    for (int i = 0; i < lines; ++i) {
      const unsigned kind = random() % 16;
      bytes += i == otherMonthAt ? kOtherMonths[random() % kOtherMonths.size()]
               : kind < 12       ? maker.canonical()
               : kind < 14       ? maker.nearlyCanonical()
                                 : maker.randomBytes();
      bytes += random() % 8 == 0    ? "\n"
               : random() % 16 == 0 ? "\r\n\r\n"
                                    : "\r\n";
    }
    const std::size_t chunk =
        file % 4 == 0 ? 1 + random() % 100 : 1000 + random() % 70000;
    for (const unsigned month : {3u, 259u}) {  // 259 is 3 in a month's field
      const ListingRequest request{"file", true, month, 1991};
      bool formattedComplete = false;
      const std::string formatted =
          listedByFormatting(bytes, chunk, request, &formattedComplete);

      MemorySource source(bytes, chunk);
      GasDataFileReader reader(source);
      struct Screen : ByteSink {
        std::string shown;
        int* copied;
        void write(std::string_view text) override {
          *copied += text.size() > 3 * kMarch7.size();
          shown += text;
        }
      } screen;
      screen.copied = &copied;
      const bool complete = writeMonthLines(reader, request, screen);
      EXPECT_EQ(screen.shown, formatted) << "file " << file;
      EXPECT_EQ(complete, formattedComplete) << "file " << file;
    }
  }
  EXPECT_GT(copied, 0);  // runs of many lines did go out as they stood
}

}  // namespace
}  // namespace tambro
