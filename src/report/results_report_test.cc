/*
 * Checks the results block on the screen and the printed sheet, byte for byte, against text
 * spelled out here. workedExample fills one measurement by hand, and each test varies its flow
 * rate or one reading. Both layouts share kCore and differ in the header before it and in what
 * follows it. StringSink gathers the screen's text, FakePrinter the finished jobs.
 */
#include "report/results_report.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "system/byte_sink.h"
#include "testing/fake_printer.h"
#include "testing/readings.h"

namespace tambro {
namespace {

// The flow rate is stored as given, not worked out from the factors, so a test can pair a zero,
// negative or NaN rate with the same core lines.
GasMeasurement workedExample(double flowRate) {
  GasMeasurement m;
  m.header.operatorName = "J. Smith";
  m.header.wellName = "Lease 7";
  m.header.date = {.day = 7, .month = 3, .year = 1991};
  m.reading = kWorkedExampleReading;
  m.factors.orificeFactor = 842.12;
  m.factors.pressureFactor = 1;
  m.factors.temperatureFactor = 1;
  m.factors.gravityFactor = 1.2909944487358056;
  m.factors.absolutePressure = 100;
  m.factors.supercompressibility = 1;
  m.factors.reynoldsFactor = 1.00079;
  m.factors.flowRate = flowRate;
  return m;
}

// Rows 3 to 21 of the screen, and lines 14 to 32 of the printed sheet.
const char kCore[] =
    "                  1-Tube size                     =    4.000000\n"
    "                  2-Orifice size                  =    2.000000\n"
    "                  3-Base pressure                 =   14.730000\n"
    "                  4-Temperature                   =   60.000000\n"
    "                  5-Specific gravity              =    0.600000\n"
    "                  6-Static pressure               =  100.000000\n"
    "                  7-Differential                  =   25.000000\n"
    "\n"
    "                  Results:\n"
    "\n"
    "                    Orifice factor                =  842.120000\n"
    "                    Pressure factor               =    1.000000\n"
    "                    Temperature factor            =    1.000000\n"
    "                    Gravity factor                =    1.290994\n"
    "                    Absolute pressure             =  100.000000\n"
    "                    Supercompressibility          =    1.000000\n"
    "                    Reynolds number               =    1.000790\n"
    "                    Expansion factor              =    1.000000\n"
    "\n";

// The date is not zero-padded here, 3-7-1991, while the job title for the same run has 03-07-1991.
const char kScreenHeader[] = "     J. Smith\n     Lease 7\n     3-7-1991\n";

// The names stand after six spaces, the date after five.
const char kPrinterHeader[] =
    "\n\n\n\n\n\n"
    "      J. Smith\n"
    "      Lease 7\n"
    "     3-7-1991\n"
    "\n"
    "\n"
    "                  Data entered:\n"
    "\n";

TEST(WriteResultsTest, PositiveFlowEndsWithTheFlowLine) {
  StringSink screen;
  writeResults(workedExample(1305.6), screen);
  // 1305.6 rounds to 1306, which takes two spaces of padding to fill six columns, after the two
  // spaces of the label.
  EXPECT_EQ(screen.text(),
            std::string(kScreenHeader) + kCore +
                "                         Flow Rate        =    1306 mcfd\n");
}

TEST(WriteResultsTest, AFlowNotAboveZeroIsAnUnacceptableEntry) {
  // NaN compares false with everything, so it takes the message branch just because the code asks
  // for a rate above zero; asking for one at or below zero would let it through as a flow.
  for (double notAFlow : {0.0, -0.0, -1305.6, std::nan("")}) {
    StringSink screen;
    writeResults(workedExample(notAFlow), screen);
    EXPECT_EQ(screen.text(),
              std::string(kScreenHeader) + kCore +
                  "                         You made an unacceptable entry");
  }
}

TEST(WriteResultsTest, FlowLineRoundsAndWidens) {
  struct Case {
    double flowRate;
    const char* line;
  };
  // 0.4 is above zero and so keeps its flow line, though it rounds to 0. 999999 just fills the six
  // columns, and the seven digits of 1234567 widen the field.
  for (const Case& c :
       {Case{0.4, "                         Flow Rate        =       0 mcfd\n"},
        Case{999999.4,
             "                         Flow Rate        =  999999 mcfd\n"},
        Case{1234567.0,
             "                         Flow Rate        =  1234567 mcfd\n"}}) {
    StringSink screen;
    writeResults(workedExample(c.flowRate), screen);
    const std::string& shown = screen.text();
    // Cuts out the last line: the search starts one byte before the closing line end, finds the
    // line end before that, and + 1 steps past it.
    EXPECT_EQ(shown.substr(shown.rfind('\n', shown.size() - 2) + 1), c.line);
  }
}

TEST(WriteResultsTest, WideValuesWidenTheirField) {
  GasMeasurement m = workedExample(1);
  // Written as -123456.500000, 14 characters in a field of 12, so it touches the equals sign and
  // loses no digit.
  m.reading.staticPressure = -123456.5;
  StringSink screen;
  writeResults(m, screen);
  EXPECT_NE(
      screen.text().find("                  6-Static pressure               "
                         "=-123456.500000\n"),
      std::string::npos);
}

TEST(PrintResultsTest, OneJobPerRequestEndingInAFormFeed) {
  FakePrinter printer;
  EXPECT_TRUE(printResults(printer, workedExample(1305.6)).ok());
  // A flow that is not above zero prints no flow line, nor anything in
  // its place.
  const double notFlows[] = {0.0, -0.0, -3, std::nan("")};
  for (double notAFlow : notFlows)
    EXPECT_TRUE(printResults(printer, workedExample(notAFlow)).ok());
  // An assertion that stops the test, since the lines below index the jobs: one with a flow and
  // four without make five.
  ASSERT_EQ(printer.jobs().size(), 1 + std::size(notFlows));
  EXPECT_EQ(printer.jobs()[0],
            std::string(kPrinterHeader) + kCore +
                "                         Flow Rate        =    1306 mcfd\n"
                "\f");
  for (std::size_t i = 0; i < std::size(notFlows); ++i) {
    EXPECT_EQ(printer.jobs()[1 + i], std::string(kPrinterHeader) + kCore + "\f")
        << notFlows[i];
  }
  EXPECT_EQ(printer.pending(), "");
}

}  // namespace
}  // namespace tambro
