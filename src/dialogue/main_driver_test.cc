/*
 * Runs the whole dialogue from a script of keys and lines and compares the transcript, in which
 * the fake console marks a new page, a cursor move, a key wait and a line read. A Session ties one
 * script to one driver with a fake printer and a fixed date. Each script must supply its answers
 * in the order the pages ask for them, beginning with the two keys of the start pages. A run ends
 * either with status 0 from the edit menu or with EndOfInput when the script is used up, and the
 * checks on the transcript and the record follow.
 */
#include "dialogue/main_driver.h"

#include <gtest/gtest.h>

#include <string>

#include "testing/fake_console.h"
#include "testing/fake_printer.h"
#include "testing/scratch_directory.h"

namespace tambro {
namespace {

// Counts matches that do not overlap, since each search starts behind the last match. The piece
// must not be empty, or the search would never move on.
std::size_t count(const std::string& text, const std::string& piece) {
  std::size_t n = 0;
  for (std::size_t at = text.find(piece); at != std::string::npos;
       at = text.find(piece, at + piece.size()))
    ++n;
  return n;
}

// The page texts are arrays, not pointers, so that sizeof less one for the closing zero gives
// their length.
const char kChoicePage[] =
    "<CLS><HOME><AT 10,5>"
    "Do you want to view or print a gas data file (y or n) ? "
    "<AT 11,5>This file must have been created and be available:     <KEY>";

const char kHeaderPage[] =
    "<CLS><HOME>\n\n     Enter operator name\n"
    "     or ^C to exit:       <LINE>\n"
    "     Enter well or lease name <LINE>\n";

const char kStorePrompt[] =
    "<CLS><HOME><AT 10,15>Do you want to store data to a file (y or n)? <KEY>";

// One line for each of the seven quantities, in the order they are asked: the first is the tube
// size, 4, and the last the differential, 25.
const char kWorkedExample[] = "4\n2\n14.73\n0.6\n60\n100\n25\n";

// The driver keeps references to the console, the printer and the clock, so they are declared
// before it: members are built in this order and destroyed in reverse.
struct Session {
  explicit Session(std::string script) : console(std::move(script)) {}
  FakeConsole console;
  FakePrinter printer;
  FixedClock clock{CalendarDate{.day = 7, .month = 3, .year = 1991}};
  MainDriver driver{console, printer, clock};
};

TEST(MainDriverTest, StartPagesReadTheDateFirstAndWaitTwice) {
  Session run("ab");
  run.driver.showStartPages();
  const std::string& shown = run.console.transcript();
  EXPECT_EQ(run.driver.measurement().header.date.year, 1991);
  // Banner: six empty rows, eight rows of art, the contact line on row 18.
  const std::string banner = "<CLS><HOME>\n\n\n\n\n\n";
  ASSERT_EQ(shown.substr(0, banner.size()), banner);
  std::size_t at = banner.size();
  // Rows count from 0, so the art fills rows 6 to 13. Each row has 61 characters before its line
  // end, of which the first 16 are the margin.
  for (int row = 6; row < 14; ++row) {
    const std::size_t end = shown.find('\n', at);
    EXPECT_EQ(end - at, 61u) << "banner row " << row;
    EXPECT_EQ(shown.substr(at, 16), std::string(16, ' '));
    at = end + 1;
  }
  // Four line ends leave rows 14 to 17 empty, and the 21 spaces open the contact line.
  EXPECT_EQ(shown.substr(at, 4 + 21), "\n\n\n\n" + std::string(21, ' '));
  EXPECT_EQ(count(shown, "<KEY>"), 2u);
  EXPECT_NE(shown.find("\n\n     Enter any key to continue <KEY><CLS><HOME>"
                       "\n\n" +
                       std::string(31, ' ') + "TAMBRO ver. 4.0\n"),
            std::string::npos);
  const std::string titlePrompt =
      "\n\n          Enter any key to continue <KEY>";
  EXPECT_EQ(shown.substr(shown.size() - titlePrompt.size()), titlePrompt);
}

TEST(MainDriverTest, AMeasurementRunsFromTheChoiceToTheStorePrompt) {
  // 'n' at the choice, the names, the chain, 'n' at the menu, 'n' at the
  // store prompt, then the choice page again; the script ends there.
  Session run(std::string("ab") + "n" + "Op\nWell\n" + kWorkedExample + "nn");
  // After a stored or declined measurement run() goes back to the choice page and does not return,
  // so the end of the script is what stops it. The exception leaves the driver and its record
  // intact for the checks below.
  EXPECT_THROW(run.driver.run(), EndOfInput);
  const std::string& shown = run.console.transcript();
  const std::size_t choice = shown.find(kChoicePage);
  ASSERT_NE(choice, std::string::npos);
  const std::string afterChoice = shown.substr(choice + sizeof kChoicePage - 1);
  EXPECT_EQ(afterChoice.substr(0, sizeof kHeaderPage - 1), kHeaderPage);
  EXPECT_NE(afterChoice.find("<CLS><HOME>     Op\n     Well\n     3-7-1991\n"),
            std::string::npos);
  EXPECT_NE(afterChoice.find("(p to print) <KEY>" + std::string(kStorePrompt) +
                             kChoicePage),
            std::string::npos);
  EXPECT_EQ(run.driver.measurement().header.operatorName, "Op");
  EXPECT_EQ(run.driver.measurement().header.wellName, "Well");
}

const char kStorePage[] =
    "<CLS><HOME>\n\n\n\n"
    "If the selected file does not exist, a new file will be created.\n\n"
    "Enter name of file <LINE>";

// Holds only for a reason that fits on row 11, as a longer one would go on to the next rows.
std::string storeFailurePage(const std::string& reason) {
  return "<CLS><HOME><AT 10,5>The measurement was not stored in that file:"
         "<AT 11,5>" +
         reason + "<AT 14,5>Store it in another file (y or n)? <KEY>";
}

// A failed store says why and offers another file, as often as asked; the
// same measurement then goes to the file named.
TEST(MainDriverTest, AFailedStoreOffersAnotherFile) {
  ScratchDirectory dir;
  // After the menu's n and the store prompt's y come three names: an empty line, the directory
  // itself and a new file, with a Y and a y between them to ask for another try.
  Session run(std::string("ab") + "n" + "Op\nWell\n" + kWorkedExample + "ny" +
              "\n" + "Y" + dir.path() + "\n" + "y" + (dir / "gas.dat") + "\n");
  EXPECT_THROW(run.driver.run(), EndOfInput);
  const std::string& shown = run.console.transcript();
  // The last store page is followed directly by the choice page: a store that works shows no page
  // of its own.
  const std::string expected = std::string(kStorePrompt) + kStorePage +
                               storeFailurePage("No file name") + kStorePage +
                               storeFailurePage("Not a regular file") +
                               kStorePage + kChoicePage;
  EXPECT_NE(shown.find(expected), std::string::npos) << shown;
  // The two failed tries leave nothing behind in the directory.
  EXPECT_EQ(dir.names(), std::vector<std::string>{"gas.dat"});
  EXPECT_NE(dir.read("gas.dat").find("\r\n3-7-1991     4        2.000"),
            std::string::npos);

  // Any other key at the failure page goes on as after a store.
  Session once(std::string("ab") + "n" + "Op\nWell\n" + kWorkedExample + "ny" +
               "\n" + "n");
  EXPECT_THROW(once.driver.run(), EndOfInput);
  EXPECT_NE(once.console.transcript().find(storeFailurePage("No file name") +
                                           kChoicePage),
            std::string::npos);
}

TEST(MainDriverTest, ASecondMeasurementAsksBothNamesAgain) {
  // At the choice page x and the carriage return both lead to a new measurement, as does any key
  // that is not a yes. The closing escape meets the store prompt, not the menu, so it does not end
  // the run with status 0.
  Session run(std::string("ab") + "x" + "Op\nWell\n" + kWorkedExample + "nn" +
              "\r" + "Op2\nWell2\n" + kWorkedExample + "n\x1b");
  EXPECT_THROW(run.driver.run(), EndOfInput);
  EXPECT_EQ(count(run.console.transcript(), kHeaderPage), 2u);
  EXPECT_EQ(run.driver.measurement().header.operatorName, "Op2");
  EXPECT_EQ(run.driver.measurement().header.wellName, "Well2");
}

// A return value, not EndOfInput, shows that the menu ended the run without asking for another
// key.
TEST(MainDriverTest, EndKeysAtTheMenuEndTheRunWithStatusZero) {
  for (const char* key : {"\r", "\x1b", " ", "0"}) {
    Session run(std::string("ab") + "n" + "Op\nWell\n" + kWorkedExample + key);
    EXPECT_EQ(run.driver.run(), 0);
    const std::string& shown = run.console.transcript();
    // Nothing follows the menu prompt: the results stay on the screen.
    const std::string end = "(p to print) <KEY>";
    EXPECT_EQ(shown.substr(shown.size() - end.size()), end);
  }
}

TEST(MainDriverTest, ComputesAgainAfterEveryMenuKeyAndPrintsOnP) {
  Session run(std::string("ab") + "n" + "Op\nWell\n" + kWorkedExample + "P8" +
              "0");
  EXPECT_EQ(run.driver.run(), 0);
  // The results are shown once at first, once after P and once after 8; the 0 then ends the run.
  // Only P sends a job to the printer.
  EXPECT_EQ(count(run.console.transcript(), "1-Tube size"), 3u);
  ASSERT_EQ(run.printer.jobs().size(), 1u);
}

// A print-out that fails says why on a page of its own; then the results
// come again, and after a listing's print-out, the choice page.
TEST(MainDriverTest, AFailedPrintOutIsShownBeforeGoingOn) {
  ScratchDirectory dir;
  dir.write("gas.dat",
            "Ann\r\nWell\r\nHeader\r\n"
            "3-7-1991     4        1.500     515    50     60   0.650       "
            "1234\r\n");
  // The p fails to print, the k leaves the failure page and the 0 ends the run from the results
  // shown a second time.
  Session run(std::string("ab") + "n" + "Op\nWell\n" + kWorkedExample + "p" +
              "k" + "0");
  run.printer.refuseJobs("lp: error - no default destination available.");
  EXPECT_EQ(run.driver.run(), 0);
  const std::string page =
      "<CLS><HOME><AT 10,5>The print-out did not reach the printer:<AT 11,5>"
      "lp: error - no default destination available.<AT 14,5>Any key to "
      "continue <KEY>";
  const std::string& shown = run.console.transcript();
  EXPECT_NE(shown.find("(p to print) <KEY>" + page + "<CLS><HOME>     Op\n"),
            std::string::npos);
  EXPECT_EQ(count(shown, "1-Tube size"), 2u);

  // Here the first k leaves the listing, the y asks for the print-out and the last k leaves the
  // failure page, so the choice page finds the script empty.
  Session listing(std::string("ab") + "y" + (dir / "gas.dat") + "\n3\n1991\n" +
                  "k" + "y" + "k");
  listing.printer.refuseJobs("lp ended by signal 9");
  EXPECT_THROW(listing.driver.run(), EndOfInput);
  EXPECT_NE(listing.console.transcript().find(
                "<AT 11,5>lp ended by signal 9<AT 14,5>Any key to continue "
                "<KEY>" +
                std::string(kChoicePage)),
            std::string::npos)
      << listing.console.transcript();
}

// A listing puts the names it read into the run's record, line ends and
// all; the run's date and reading stay.
TEST(MainDriverTest, AListingsNamesBecomeTheRunsNames) {
  ScratchDirectory dir;
  dir.write("gas.dat",
            "Ann\r\nWell\r\nHeader\r\n"
            "3-7-1991     4        1.500     515    50     60   0.650       "
            "1234\r\n");
  // A full measurement comes first, so that the record holds typed names and a reading before the
  // listing replaces the names. The k leaves the listing and the last n declines the print-out.
  Session run(std::string("ab") + "n" + "Op\nWell 9\n" + kWorkedExample + "n" +
              "n" + "y" + (dir / "gas.dat") + "\n3\n1991\n" + "k" + "n");
  EXPECT_THROW(run.driver.run(), EndOfInput);
  const GasMeasurement& record = run.driver.measurement();
  EXPECT_EQ(record.header.operatorName, "Ann\n");
  EXPECT_EQ(record.header.wellName, "Well\n");
  EXPECT_EQ(record.header.date.day, 7);
  EXPECT_EQ(record.header.date.month, 3);
  EXPECT_EQ(record.header.date.year, 1991);
  EXPECT_EQ(record.reading.tubeSize, 4);
  EXPECT_EQ(record.reading.differential, 25);
}

TEST(MainDriverTest, DomainErrorsStandAboveTheResults) {
  Session run(std::string("ab") + "n" + "Op\nWell\n" +
              "4\n2\n14.73\n0.6\n60\n-100\n-25\n" + "0");
  EXPECT_EQ(run.driver.run(), 0);
  // The last two answers are negative and two roots are counted, so the line comes twice. It
  // stands after the new page and before the operator's name, because the driver clears the
  // screen, computes, writes the errors and only then the results.
  EXPECT_NE(
      run.console.transcript().find("<CLS><HOME><ERR:sqrt: DOMAIN error\r\n>"
                                    "<ERR:sqrt: DOMAIN error\r\n>     Op\n"),
      std::string::npos);
}

// b of the last reading whose sizes had a row holds for the whole run: a
// next measurement without a row takes it for its Reynolds number factor.
TEST(MainDriverTest, AMissInALaterMeasurementKeepsTheRunsReynoldsConstant) {
  // The first measurement sets b to 0.0395. The second changes only the orifice size, to 2.875,
  // which has no table row, so its orifice factor and flow are 0 while b stays.
  Session run(std::string("ab") + "x" + "Op\nWell\n" + kWorkedExample + "nn" +
              "\r" + "Op\nWell\n" + "4\n2.875\n14.73\n0.6\n60\n100\n25\n" +
              "0");
  EXPECT_EQ(run.driver.run(), 0);
  const FlowFactors& f = run.driver.measurement().factors;
  EXPECT_EQ(f.orificeFactor, 0.0);
  // The 50 is the square root of 100 times 25, the last two answers. With b at its starting 0 the
  // factor would be exactly 1.
  EXPECT_EQ(f.reynoldsFactor, 1.00079);  // 1 + 0.0395 / 50
  EXPECT_EQ(f.flowRate, 0.0);
}

TEST(MainDriverTest, NameLongerThanItsFieldIsCut) {
  const std::string longName(70, 'a');
  Session run(std::string("ab") + "n" + longName + "\nWell\n" + kWorkedExample +
              "0");
  EXPECT_EQ(run.driver.run(), 0);
  // Of the 70 letters 61 are kept. The other nine are dropped with their line, or they would turn
  // up as the well name checked next.
  EXPECT_EQ(run.driver.measurement().header.operatorName, std::string(61, 'a'));
  EXPECT_EQ(run.driver.measurement().header.wellName, "Well");
}

}  // namespace
}  // namespace tambro
