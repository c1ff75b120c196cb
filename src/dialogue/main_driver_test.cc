#include "dialogue/main_driver.h"

#include <gtest/gtest.h>

#include <string>

#include "testing/fake_console.h"
#include "testing/fake_printer.h"

namespace tambro {
namespace {

class FixedClock : public Clock {
 public:
  CalendarDate today() const override { return date; }
  CalendarDate date{.day = 7, .month = 3, .year = 1991, .weekday = 4};
};

std::size_t count(const std::string& text, const std::string& piece) {
  std::size_t n = 0;
  for (std::size_t at = text.find(piece); at != std::string::npos;
       at = text.find(piece, at + piece.size()))
    ++n;
  return n;
}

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

const char kWorkedExample[] = "4\n2\n14.73\n0.6\n60\n100\n25\n";

struct Session {
  explicit Session(std::string script) : console(std::move(script)) {}
  FakeConsole console;
  FakePrinter printer;
  FixedClock clock;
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
  for (int row = 6; row < 14; ++row) {
    const std::size_t end = shown.find('\n', at);
    EXPECT_EQ(end - at, 61u) << "banner row " << row;
    EXPECT_EQ(shown.substr(at, 16), std::string(16, ' '));
    at = end + 1;
  }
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

TEST(MainDriverTest, ASecondMeasurementAsksBothNamesAgain) {
  Session run(std::string("ab") + "x" + "Op\nWell\n" + kWorkedExample + "nn" +
              "\r" + "Op2\nWell2\n" + kWorkedExample + "n\x1b");
  EXPECT_THROW(run.driver.run(), EndOfInput);
  EXPECT_EQ(count(run.console.transcript(), kHeaderPage), 2u);
  EXPECT_EQ(run.driver.measurement().header.operatorName, "Op2");
  EXPECT_EQ(run.driver.measurement().header.wellName, "Well2");
}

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
  EXPECT_EQ(count(run.console.transcript(), "1-Tube size"), 3u);
  ASSERT_EQ(run.printer.jobs().size(), 1u);
}

TEST(MainDriverTest, DomainErrorsStandAboveTheResults) {
  Session run(std::string("ab") + "n" + "Op\nWell\n" +
              "4\n2\n14.73\n0.6\n60\n-100\n-25\n" + "0");
  EXPECT_EQ(run.driver.run(), 0);
  EXPECT_NE(
      run.console.transcript().find("<CLS><HOME><ERR:sqrt: DOMAIN error\r\n>"
                                    "<ERR:sqrt: DOMAIN error\r\n>     Op\n"),
      std::string::npos);
}

TEST(MainDriverTest, NameLongerThanItsFieldIsCut) {
  const std::string longName(70, 'a');
  Session run(std::string("ab") + "n" + longName + "\nWell\n" + kWorkedExample +
              "0");
  EXPECT_EQ(run.driver.run(), 0);
  EXPECT_EQ(run.driver.measurement().header.operatorName, std::string(61, 'a'));
  EXPECT_EQ(run.driver.measurement().header.wellName, "Well");
}

}  // namespace
}  // namespace tambro
