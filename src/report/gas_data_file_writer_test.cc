/*
 * Checks the record line as text and the bytes that a store leaves in a file. The formatting tests
 * compare formatRecordLine with fixed lines and with snprintf. The storing tests type a file name
 * into a fake console, let storeMeasurement run, and then compare both the console's transcript
 * and the file read back from a scratch directory. Expected texts are spelled out here instead of
 * being built from the code's own constants, so a change to the file format shows up as a failure.
 */
#include "report/gas_data_file_writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>

#include "testing/fake_console.h"
#include "testing/scratch_directory.h"

namespace tambro {
namespace {

// The arguments follow the order of the fields in the line, so a case reads like the text it
// expects.
GasDataRecord recordWith(std::uint8_t month, std::uint8_t day,
                         std::uint16_t year, double tube, double orifice,
                         double pressure, double differential,
                         double temperature, double gravity, double flow) {
  GasDataRecord record;
  record.date.month = month;
  record.date.day = day;
  record.date.year = year;
  record.tubeSize = tube;
  record.orificeSize = orifice;
  record.absolutePressure = pressure;
  record.differential = differential;
  record.flowingTemperature = temperature;
  record.specificGravity = gravity;
  record.flowRate = flow;
  return record;
}

// The words of the header stand over the fields of the record lines, so a changed space here would
// shift the columns of every new file.
TEST(ColumnHeaderTest, IsTheSixtyNineCharacterHeader) {
  EXPECT_EQ(kColumnHeader,
            "Date          Tube     Orifice   Psia  Diff   Temp   Gravity     "
            "Mcfd");
  EXPECT_EQ(kColumnHeader.size(), 69u);
}

// A width is only a minimum: 1234.2 in the six-wide last field becomes two spaces and 1234, while
// 1e20 takes all its 21 digits and pushes the line's end out.
TEST(FormatRecordLineTest, WritesEveryFieldInItsPlace) {
  struct Case {
    GasDataRecord record;
    const char* line;
  };
  const Case cases[] = {
      {recordWith(3, 7, 1991, 4, 1.5, 515, 50, 60, 0.65, 1234.2),
       "3-7-1991     4        1.500     515    50     60   0.650       1234"},
      // Wider values widen their fields and are never cut.
      {recordWith(12, 31, 2024, 16, 10.25, 123456, 1500, 212, 12.5, 1234567.4),
       "12-31-2024    16        10.250   123456   1500    212   12.500     "
       "1234567"},
      {recordWith(1, 2, 2005, 4, 1.5, 515, 50, 60, 0.65, 1e20),
       "1-2-2005     4        1.500     515    50     60   0.650     "
       "100000000000000000000"},
      {recordWith(3, 7, 1991, -4, -1.5, -515, -50, -40, -0.65, -12.6),
       "3-7-1991    -4        -1.500    -515   -50    -40   -0.650        -13"},
      {recordWith(3, 7, 1991, 0, 0, 0, 0, 0, 0, 0),
       "3-7-1991     0        0.000       0     0      0   0.000          0"},
      // Rounding as printf rounds: exact halves go to the even digit.
      {recordWith(3, 7, 1991, 2.5, 0.0625, 514.5, 49.5, -0.4, 0.3125, 0.5),
       "3-7-1991     2        0.062     514    50     -0   0.312          0"},
  };
  for (const Case& c : cases) EXPECT_EQ(formatRecordLine(c.record), c.line);
}

// The line must be what the C library's formatted output makes of the
// record's format, for values of every size.
TEST(FormatRecordLineTest, AgreesWithPrintfOverManyValues) {
  // The fixed seed makes a failure repeatable from run to run.
  std::mt19937_64 random(1991);
  std::uniform_int_distribution<int> decade(-8, 25);
  std::uniform_real_distribution<double> mantissa(-10, 10);
  // Magnitudes stay below 1e26, so numbers run from ones that round to zero up to 26 digits before
  // the point, far past every field's width.
  const auto value = [&] {
    return mantissa(random) * std::pow(10.0, decade(random));
  };
  for (int n = 0; n < 20000; ++n) {
    const GasDataRecord record =
        recordWith(static_cast<std::uint8_t>(n % 13), 1, 2000, value(), value(),
                   value(), value(), value(), value(), value());
    // Seven numbers of at most some thirty characters each, with the date and gaps, fit easily, so
    // snprintf never cuts the expected line.
    char expected[2048];
    std::snprintf(expected, sizeof expected,
                  "%u-%u-%u    %2.0f        %5.3f   %5.0f   %3.0f    %3.0f   "
                  "%5.3f     %6.0f",
                  unsigned{record.date.month}, unsigned{record.date.day},
                  unsigned{record.date.year}, record.tubeSize,
                  record.orificeSize, record.absolutePressure,
                  record.differential, record.flowingTemperature,
                  record.specificGravity, record.flowRate);
    ASSERT_EQ(formatRecordLine(record), expected);
  }
}

// The reading's own pressure is 999 and the computed one 515, so the 515 in the line proves which
// of the two was taken. The date is given day first, and the line puts the month first.
TEST(RecordOfTest, TakesThePressureAndFlowOfTheComputation) {
  GasMeasurement measurement;
  measurement.header.date = {7, 3, 1991, 4};
  measurement.reading = {4, 1.5, 14.73, 60, 0.65, 999, 50};
  measurement.factors.absolutePressure = 515;
  measurement.factors.flowRate = 1234.2;
  EXPECT_EQ(formatRecordLine(recordOf(measurement)),
            "3-7-1991     4        1.500     515    50     60   0.650       "
            "1234");
}

// Holds one measurement that each test may alter before storing it. GoogleTest builds a new
// fixture for every test, so such changes do not carry over to the next.
class StoreMeasurementTest : public ::testing::Test {
 protected:
  StoreMeasurementTest() {
    measurement_.header = {"Ann Smith", "Well 7", {7, 3, 1991, 4}};
    measurement_.reading = {4, 1.5, 14.73, 60, 0.65, 515, 50};
    measurement_.factors.absolutePressure = 515;
    measurement_.factors.flowRate = 1234.2;
  }

  // Stores under `name` and gives what the console showed.
  std::string store(const std::string& typedName) {
    // The newline ends the typed name, and the name is the only input a store reads. The
    // StoreResult is not looked at here; tests judge by the transcript and the files.
    FakeConsole console(typedName + "\n");
    storeMeasurement(console, measurement_);
    return console.transcript();
  }

  ScratchDirectory dir_;
  GasMeasurement measurement_;
};

// The transcript of a whole store, with the fake console's marks for the new page and the line
// read. Nothing follows the prompt, whether or not the record was stored.
const char kStorePage[] =
    "<CLS><HOME>\n\n\n\n"
    "If the selected file does not exist, a new file will be created.\n\n"
    "Enter name of file <LINE>";
const char kColumnLine[] =
    "Date          Tube     Orifice   Psia  Diff   Temp   Gravity     Mcfd\r\n";
const char kMarch7Line[] =
    "3-7-1991     4        1.500     515    50     60   0.650       1234\r\n";

TEST_F(StoreMeasurementTest, NewFileGetsTheHeaderLinesThenTheRecord) {
  EXPECT_EQ(store(dir_ / "gas.dat"), kStorePage);
  EXPECT_EQ(dir_.read("gas.dat"),
            std::string("Ann Smith\r\nWell 7\r\n") + kColumnLine + kMarch7Line);
}

// The header is written once, when the file is created: Bob and Lease 9 appear nowhere, and only
// the new record joins the end. Its flow of 1234567.4 has seven digits, so it fills more than its
// field and stands right after the five-space gap.
TEST_F(StoreMeasurementTest, LaterStoresAddOneLineWhateverTheirNames) {
  store(dir_ / "gas.dat");
  measurement_.header.operatorName = "Bob";
  measurement_.header.wellName = "Lease 9";
  measurement_.factors.flowRate = 1234567.4;
  EXPECT_EQ(store(dir_ / "gas.dat"), kStorePage);
  EXPECT_EQ(dir_.read("gas.dat"),
            std::string("Ann Smith\r\nWell 7\r\n") + kColumnLine + kMarch7Line +
                "3-7-1991     4        1.500     515    50     60   0.650     "
                "1234567\r\n");
}

// Both names leave a bare CR LF, so the header still has three lines and the record still starts
// on the fourth.
TEST_F(StoreMeasurementTest, EmptyNamesGiveEmptyLines) {
  measurement_.header.operatorName.clear();
  measurement_.header.wellName.clear();
  store(dir_ / "gas.dat");
  EXPECT_EQ(dir_.read("gas.dat"),
            std::string("\r\n\r\n") + kColumnLine + kMarch7Line);
}

// Three ways to fail: no name at all, a directory that does not exist, and a name that is itself a
// directory. Each shows just the store page.
TEST_F(StoreMeasurementTest, NameThatCannotBeCreatedStoresNothingSilently) {
  for (const std::string& name :
       {std::string(), dir_ / "missing/gas.dat", dir_.path()}) {
    EXPECT_EQ(store(name), kStorePage) << name;
  }
  // A failed store must not leave an empty or half-made file behind either.
  EXPECT_TRUE(dir_.names().empty());
}

}  // namespace
}  // namespace tambro
