/*
 * Drives storeMeasurement with scripted console input and checks the page shown, the exact bytes
 * of the file and, for a refused name, the reason. The fixture holds one measurement, which a test
 * may alter before it calls store(). Each store() gets a new console, while the scratch directory
 * lasts for the whole test, so a second store meets the file that the first one left.
 */
#include "dialogue/store_page.h"

#include <gtest/gtest.h>

#include <string>

#include "dialogue/file_name_field.h"
#include "testing/fake_console.h"
#include "testing/readings.h"
#include "testing/scratch_directory.h"

namespace tambro {
namespace {

class StoreMeasurementTest : public ::testing::Test {
 protected:
  StoreMeasurementTest() {
    measurement_.header = {.operatorName = "Ann Smith",
                           .wellName = "Well 7",
                           .date = {.day = 7, .month = 3, .year = 1991}};
    measurement_.reading = kStoredRecordReading;
    // These two show up in kMarch7Line as 515 and 1234; the flow rate is printed without its
    // decimals.
    measurement_.factors.absolutePressure = 515;
    measurement_.factors.flowRate = 1234.2;
  }

  // Stores under `name` and gives what the console showed.
  std::string store(const std::string& typedName) {
    FakeConsole console(typedName + "\n");
    // EXPECT and not ASSERT, because a fatal gtest assertion returns void and this function gives
    // a string.
    EXPECT_TRUE(storeMeasurement(console, measurement_).ok());
    return console.transcript();
  }

  ScratchDirectory dir_;
  GasMeasurement measurement_;
};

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

TEST_F(StoreMeasurementTest, LaterStoresAddOneLineWhateverTheirNames) {
  store(dir_ / "gas.dat");
  measurement_.header.operatorName = "Bob";
  measurement_.header.wellName = "Lease 9";
  // Seven digits take two of the spaces before 1234 and lengthen the line by one character; the
  // number is not cut to fit the column.
  measurement_.factors.flowRate = 1234567.4;
  EXPECT_EQ(store(dir_ / "gas.dat"), kStorePage);
  EXPECT_EQ(dir_.read("gas.dat"),
            std::string("Ann Smith\r\nWell 7\r\n") + kColumnLine + kMarch7Line +
                "3-7-1991     4        1.500     515    50     60   0.650     "
                "1234567\r\n");
}

TEST_F(StoreMeasurementTest, EmptyNamesGiveEmptyLines) {
  measurement_.header.operatorName.clear();
  measurement_.header.wellName.clear();
  store(dir_ / "gas.dat");
  EXPECT_EQ(dir_.read("gas.dat"),
            std::string("\r\n\r\n") + kColumnLine + kMarch7Line);
}

// The page shows nothing more; the result carries the reason for the
// caller's failure page.
TEST_F(StoreMeasurementTest, NameThatCannotBeCreatedGivesTheReason) {
  // Each row reaches a different refusal. The last name is the directory's path plus
  // kFileNameFieldCapacity letters, so it overflows the field however short the path is.
  const struct {
    std::string name;
    const char* reason;
  } cases[] = {
      {"", "No file name"},
      {dir_ / "missing/gas.dat", "No such file or directory"},
      {dir_.path(), "Not a regular file"},
      {dir_ / std::string(kFileNameFieldCapacity, 'a'), "File name too long"},
  };
  for (const auto& c : cases) {
    FakeConsole console(c.name + "\n");
    const Result<StoreOutcome> stored = storeMeasurement(console, measurement_);
    EXPECT_EQ(console.transcript(), kStorePage) << c.name;
    // Fatal, so that failure() is not asked of a result that succeeded.
    ASSERT_FALSE(stored.ok()) << c.name;
    EXPECT_EQ(stored.failure().reason, c.reason) << c.name;
  }
  // No refused name may leave a file behind.
  EXPECT_TRUE(dir_.names().empty());
}

}  // namespace
}  // namespace tambro
