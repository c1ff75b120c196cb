#include "dialogue/listing_pages.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "testing/fake_console.h"
#include "testing/fake_printer.h"
#include "testing/sample_lines.h"
#include "testing/scratch_directory.h"

namespace tambro {
namespace {

const std::string kApril2 =
    "4-2-1991     4        1.500     515    50     60   0.650       1234";

// The question page as the fake console shows it for three typed lines.
const std::string kQuestions =
    "<CLS><HOME>\n\n\n\nEnter name of file : <LINE>"
    "Enter month (mm)   : <LINE>Enter year  (yyyy) : <LINE>";
const std::string kPrintQuestion =
    "<CLS><HOME><AT 10,22>Do you want a print out (y or n) <KEY>";
const std::string kIncorrectPage =
    "<CLS><HOME><AT 10,20>Incorrect month or year entry.<KEY>";

std::string storedFile(const std::vector<std::string>& records) {
  std::string bytes = "Ann Smith\r\nWell 7\r\n" + kColumns + "\r\n";
  for (const std::string& record : records) bytes += record + "\r\n";
  return bytes;
}

class ListingPagesTest : public ::testing::Test {
 protected:
  ListingPagesTest() {
    measurement_.header.operatorName = "typed operator";
    measurement_.header.wellName = "typed well";
    measurement_.header.date = {.day = 7, .month = 3, .year = 1991};
    measurement_.reading.tubeSize = 4;
  }

  // Runs a listing of `name` in the scratch directory with these answers.
  void list(const std::string& name, const std::string& answers) {
    console_.type(dir_ / name + "\n" + answers);
    listed_ = showMonthlyListing(console_, printer_, measurement_.header);
  }

  ScratchDirectory dir_;
  FakeConsole console_;
  FakePrinter printer_;
  GasMeasurement measurement_;
  ListingOutcome listed_;
};

TEST_F(ListingPagesTest, NameThatDoesNotOpenShowsTheNotFoundPage) {
  ASSERT_EQ(mkdir((dir_ / "folder").c_str(), 0755), 0);
  ASSERT_EQ(mkfifo((dir_ / "fifo").c_str(), 0644), 0);
  for (const char* name : {"missing.dat", "folder", "fifo"}) {
    console_.clearTranscript();
    list(name, "03\n1991\nk");
    EXPECT_EQ(console_.transcript(),
              kQuestions +
                  "<CLS><HOME><AT 10,25>Selected file does not exist "
                  "<AT 14,5>Any key to continue <KEY>")
        << name;
    console_.flushAll();  // as the driver does after every listing
  }
  EXPECT_EQ(listed_.operatorName, "typed operator");
  EXPECT_EQ(listed_.wellName, "typed well");
  EXPECT_TRUE(printer_.jobs().empty());
}

TEST_F(ListingPagesTest, ListsTheMonthThenWaitsSilentlyAndOffersAPrintOut) {
  dir_.write("gas.dat", storedFile({kMarch7, kMarch8}));
  list("gas.dat", "03\n1991 and the rest of the line\nkn");
  EXPECT_EQ(console_.transcript(),
            kQuestions + "<CLS><HOME>Ann Smith\nWell 7\n\n" + kColumns + "\n" +
                kMarch7 + "\n" + kMarch8 + "\n<KEY>" + kPrintQuestion);
  EXPECT_TRUE(printer_.jobs().empty());
  // The names read are given back in place of the typed ones (the run's
  // record takes them; the driver's tests show that its date and reading
  // stay).
  EXPECT_EQ(listed_.operatorName, "Ann Smith\n");
  EXPECT_EQ(listed_.wellName, "Well 7\n");
  EXPECT_TRUE(listed_.printed.ok());
  // The rest of the year's line went with the flush: the next line read is
  // a new one.
  console_.type("next\n");
  EXPECT_EQ(console_.readLine(80).text, "next");
}

TEST_F(ListingPagesTest, RecordOfAnotherMonthOrYearEndsOnTheIncorrectPage) {
  struct Case {
    std::vector<std::string> records;
    std::string answers;
    std::string listed;
  };
  const Case cases[] = {
      {{kMarch7, kMarch8, kApril2, kMarch7},
       "3\n1991\n",
       kMarch7 + "\n" + kMarch8 + "\n"},
      {{kApril2, kMarch7}, "3\n1991\n", ""},
      // A two-digit year matches nothing in a file of four-digit years.
      {{kMarch7}, "3\n91\n", ""},
      // An answer that is no number sets 0; the year question meets the
      // same text at once.
      {{kMarch7}, "march\n", ""},
  };
  for (const Case& c : cases) {
    dir_.write("gas.dat", storedFile(c.records));
    console_.clearTranscript();
    list("gas.dat", c.answers + "ky");
    std::string questions = kQuestions;
    if (c.answers == "march\n")
      questions.erase(questions.size() - std::string("<LINE>").size());
    EXPECT_EQ(console_.transcript(),
              questions + "<CLS><HOME>Ann Smith\nWell 7\n\n" + kColumns + "\n" +
                  c.listed + kIncorrectPage)
        << c.answers;
    // No print-out is offered: the 'y' is still unread.
    EXPECT_EQ(console_.unread(), "y");
    console_.flushAll();
    console_.waitKey();
  }
  EXPECT_TRUE(printer_.jobs().empty());
}

TEST_F(ListingPagesTest, MonthAnswerOfMoreDigitsAnswersTheYearToo) {
  dir_.write("gas.dat", storedFile({kMarch7}));
  list("gas.dat", "031991\nkn");
  EXPECT_EQ(console_.transcript(),
            "<CLS><HOME>\n\n\n\nEnter name of file : <LINE>"
            "Enter month (mm)   : <LINE>Enter year  (yyyy) : "
            "<CLS><HOME>Ann Smith\nWell 7\n\n" +
                kColumns + "\n" + kMarch7 + "\n<KEY>" + kPrintQuestion);
}

TEST_F(ListingPagesTest, EmptyFileShowsTheNamesLastTyped) {
  dir_.write("empty.dat", "");
  list("empty.dat", "3\n1991\nky");
  EXPECT_EQ(console_.transcript(), kQuestions +
                                       "<CLS><HOME>typed operatortyped well\n" +
                                       kColumns + "\n<KEY>" + kPrintQuestion);
  ASSERT_EQ(printer_.jobs().size(), 1u);
  EXPECT_EQ(printer_.jobs()[0],
            "\n\n\n\n     typed operator     typed well"
            "     " +
                kColumns + "\n\f");
  EXPECT_EQ(listed_.operatorName, "typed operator");
  EXPECT_EQ(listed_.wellName, "typed well");
}

// No byte of a header line acts on the terminal or the printer: what the
// screen and the print-out show of each file, by character set.
TEST_F(ListingPagesTest,
       HeaderBytesThatWouldActOnTheTerminalShowAsQuestionMarks) {
  struct Case {
    const char* what;
    std::string headerLines;  // the file's three header lines
    CharacterSet set;
    std::string shown;  // the three lines as shown, each with its line end
  };
  const Case cases[] = {
      {"C0 controls and DEL",
       std::string("Ann\x1b[2J\r\nW\x7f\tX\0\r\nCols\a\r\n", 23),
       CharacterSet::Utf8, "Ann?[2J\nW??X?\nCols?\n"},
      {"U+009B, the one-byte CSI, and invalid UTF-8",
       "Ann\xc2\x9b"
       "2J\r\nM\xc3\xbcller \xff\xc3\r\nCols\r\n",
       CharacterSet::Utf8, "Ann?2J\nM\xc3\xbcller ??\nCols\n"},
      {"bytes 80h to 9Fh under an 8-bit character set",
       "Ann\x9b"
       "2J\r\nM\x81ller \xfc\r\nCols\x85\r\n",
       CharacterSet::EightBit, "Ann?2J\nM?ller \xfc\nCols?\n"},
  };
  for (const Case& c : cases) {
    dir_.write("foreign.dat", c.headerLines + kMarch7 + "\r\n");
    FakeConsole console(dir_ / "foreign.dat" + "\n3\n1991\nkY");
    console.setCharacterSet(c.set);
    FakePrinter printer;
    showMonthlyListing(console, printer, measurement_.header);
    const std::size_t nameEnd = c.shown.find('\n') + 1;
    const std::size_t wellEnd = c.shown.find('\n', nameEnd) + 1;
    EXPECT_EQ(console.transcript(), kQuestions + "<CLS><HOME>" +
                                        c.shown.substr(0, wellEnd) + "\n" +
                                        c.shown.substr(wellEnd) + "\n" +
                                        kMarch7 + "\n<KEY>" + kPrintQuestion)
        << c.what;
    ASSERT_EQ(printer.jobs().size(), 1u) << c.what;
    EXPECT_EQ(printer.jobs()[0],
              "\n\n\n\n     " + c.shown.substr(0, nameEnd) + "     " +
                  c.shown.substr(nameEnd, wellEnd - nameEnd) + "     " +
                  c.shown.substr(wellEnd) + "\n     " + kMarch7 + "\n\f")
        << c.what;
  }
}

// Lines of a file that are no records are neither shown nor printed, and
// a number field of any length shows its correctly rounded value: what the
// screen and the print-out of December 2026 get from each file.
TEST_F(ListingPagesTest, ShowsAndPrintsOnlyTheRecordsAFileReallyHolds) {
  const std::string december8 =
      "12-8-2026     2        0.750     100    10     45   0.600         88";
  const std::string megabyteFlow = "12-9-2026 4 1.5 515 50 60 0.65 0." +
                                   std::string(1 << 20, '0') + "1e" +
                                   std::to_string((1 << 20) + 5);
  const std::string december9 =
      "12-9-2026     4        1.500     515    50     60   0.650      10000";
  struct Case {
    const char* what;
    std::vector<std::string> lines;
    std::vector<std::string> listed;
  };
  const Case cases[] = {
      // It took its missing fields from the next line, inventing a record
      // and losing that one.
      {"a line that ends early",
       {"12-7-2026 4 1.500 515", december8},
       {december8}},
      // It was listed as 12-10-2026.
      {"a date too large for its fields",
       {"268-10-67562 4 1.500 515 50 60 0.650 1234", december8},
       {december8}},
      {"a signed month",
       {"-3-10-2026 4 1.500 515 50 60 0.650 1234", december8},
       {december8}},
      // Its flow read as 0.
      {"a megabyte number field", {megabyteFlow}, {december9}},
  };
  for (const Case& c : cases) {
    dir_.write("hostile.dat", storedFile(c.lines));
    FakeConsole console(dir_ / "hostile.dat" + "\n12\n2026\nky");
    FakePrinter printer;
    showMonthlyListing(console, printer, measurement_.header);
    std::string screen;
    std::string printed;
    for (const std::string& line : c.listed) {
      screen += line + "\n";
      printed += "     " + line + "\n";
    }
    EXPECT_EQ(console.transcript(),
              kQuestions + "<CLS><HOME>Ann Smith\nWell 7\n\n" + kColumns +
                  "\n" + screen + "<KEY>" + kPrintQuestion)
        << c.what;
    ASSERT_EQ(printer.jobs().size(), 1u) << c.what;
    EXPECT_EQ(printer.jobs()[0], "\n\n\n\n     Ann Smith\n     Well 7\n     " +
                                     kColumns + "\n" + printed + "\f")
        << c.what;
  }
}

// The print-out: four empty lines, the indented header lines, then up to 41
// records on the first page and 46 on each later one, each page after the
// first under the indented column header; one job, closed by a form feed.
TEST_F(ListingPagesTest, PrintOutPaginatesAsOneJob) {
  const auto recordOfDay = [](int n) {
    return "3-" + std::to_string(n) +
           "-1991     4        1.500     515    50"
           "     60   0.650       " +
           std::to_string(1000 + n);
  };
  const std::string firstPageTop =
      "\n\n\n\n     Ann Smith\n     Well 7\n     " + kColumns + "\n";
  const std::string laterPageTop = "\f\n\n\n\n     " + kColumns + "\n";
  for (int count : {0, 1, 41, 42, 87, 88}) {
    std::vector<std::string> records;
    std::string expected = firstPageTop;
    for (int n = 1; n <= count; ++n) {
      records.push_back(recordOfDay(n));
      expected += "     " + recordOfDay(n) + "\n";
      if (n == 41 || n == 87) expected += laterPageTop;
    }
    expected += "\f";
    dir_.write("gas.dat", storedFile(records));
    FakePrinter printer;
    FakeConsole console(dir_ / "gas.dat" + "\n03\n1991\nky");
    showMonthlyListing(console, printer, measurement_.header);
    ASSERT_EQ(printer.jobs().size(), 1u) << count;
    EXPECT_EQ(printer.jobs()[0], expected) << count << " records";
    EXPECT_TRUE(printer.pending().empty());
  }
}

}  // namespace
}  // namespace tambro
