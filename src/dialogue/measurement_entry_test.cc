/*
 * Drives the chain and the single-quantity prompt with scripted input, then checks the text shown
 * and the values left in the reading. A FakeConsole string holds answers ended by a newline and,
 * after a refused one, a single key without a newline for the error page's waitKey. One answer or
 * key too many or too few therefore puts the later input out of step. Comparing transcripts also
 * catches an extra, missing or misplaced page.
 */
#include "dialogue/measurement_entry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "testing/fake_console.h"
#include "testing/readings.h"

namespace tambro {
namespace {

// The first answer fills the field exactly and is taken; the second has ten characters and is
// refused, although it is a valid number.
TEST(ReadQuantityTest, RefusesAnAnswerLongerThanNineCharacters) {
  FakeConsole console("123456789\n1.23456e-3\n");
  EXPECT_EQ(readQuantity(console, "? "), 123456789);
  EXPECT_EQ(readQuantity(console, "? "), std::nullopt);
  EXPECT_EQ(console.unread(), "");  // the rest of the line is gone too
}

// No newline follows the last prompt, because askChain writes one before each prompt except the
// first.
const char kChainPage[] =
    "<CLS><HOME>\n\n\n\n"
    "                Enter tube size- 2,3,4,6,8 inch. <LINE>\n"
    "                Enter orifice size  <LINE>\n"
    "                Enter contract base pressure <LINE>\n"
    "                Enter specific gravity <LINE>\n"
    "                Enter flowing temperature deg F <LINE>\n"
    "                Enter static pressure psia <LINE>\n"
    "                Enter differential inches <LINE>";

// The page clears the screen itself, so it can follow a chain broken off at any prompt.
const char kErrorPage[] =
    "<CLS><HOME><AT 10,20>Incorrect entry, must be numeric.\n"
    "<AT 12,20>Enter any key to continue. \n<KEY>";

// The answers 0.6 and 60 go to the gravity and the temperature. The expected reading names them
// the other way round because designated initialisers must follow the declaration order of
// MeterReading.
TEST(EnterMeasurementTest, AsksTheChainInOrder) {
  FakeConsole console("4\n2.0\n14.73\n0.6\n60\n-5\n25\n");
  MeterReading reading;
  enterMeasurement(console, reading);
  EXPECT_EQ(console.transcript(), kChainPage);
  // The gravity is asked 4th and the temperature 5th.
  EXPECT_EQ(readingText(reading),
            readingText({.tubeSize = 4,
                         .orificeSize = 2,
                         .basePressure = 14.73,
                         .flowingTemperature = 60,
                         .specificGravity = 0.6,
                         .staticPressure = -5,  // accepted: only 0 is refused
                         .differential = 25}));
}

TEST(EnterMeasurementTest, ARefusedSeventhValueRestartsFromTheTubeSize) {
  // Six answers are accepted, 0.0 is refused for the differential, and x is the key that leaves
  // the error page. The second pass gives every quantity a different value, so one kept from the
  // first pass would show. 1.5D2 reads as 150: D marks an exponent as E does.
  FakeConsole console(
      "4\n2\n14.73\n0.6\n60\n100\n0.0\nx"
      "8\n5.75\n15\n0.7\n70\n200\n1.5D2\n");
  MeterReading reading;
  enterMeasurement(console, reading);
  EXPECT_EQ(console.transcript(),
            std::string(kChainPage) + kErrorPage + kChainPage);
  EXPECT_EQ(readingText(reading), readingText({.tubeSize = 8,
                                               .orificeSize = 5.75,
                                               .basePressure = 15,
                                               .flowingTemperature = 70,
                                               .specificGravity = 0.7,
                                               .staticPressure = 200,
                                               .differential = 150}));
}

// Here abc is refused, x leaves the error page and 15 is accepted. The expected reading differs
// from the worked example only in the base pressure, so a retry that disturbed another quantity
// would fail.
TEST(ReenterQuantityTest, AsksTheSameQuantityUntilAccepted) {
  FakeConsole console("abc\nx15\n");
  MeterReading reading = kWorkedExampleReading;
  reenterQuantity(console, reading, QuantityField::BasePressure);
  const std::string page =
      "<CLS><HOME>\n\n\n\n     Enter base pressure  <LINE>";
  EXPECT_EQ(console.transcript(), page + kErrorPage + page);
  EXPECT_EQ(readingText(reading),
            readingText(readingWith(kWorkedExampleReading,
                                    &MeterReading::basePressure, 15)));
}

// 0 F is a winter reading: any answer that begins with a number reading as
// 0 is taken as 0 F, without a sign, by the chain and by menu key 4 alike.
// The menu numbers the quantities as the results block does; every other
// key selects none.
TEST(QuantityOfMenuKeyTest, DigitsOneToSevenSelectTheirQuantityAndNoOtherKey) {
  // '0' and '8' lie just outside the accepted digits. The lookup compares whole keys, so a letter
  // or a zero byte matches nothing.
  const struct {
    std::uint8_t key;
    std::optional<QuantityField> field;
  } cases[] = {
      {'1', QuantityField::TubeSize},
      {'2', QuantityField::OrificeSize},
      {'3', QuantityField::BasePressure},
      {'4', QuantityField::FlowingTemperature},
      {'5', QuantityField::SpecificGravity},
      {'6', QuantityField::StaticPressure},
      {'7', QuantityField::Differential},
      {'0', std::nullopt},
      {'8', std::nullopt},
      {'n', std::nullopt},
      {0, std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(quantityOfMenuKey(c.key), c.field) << c.key;
}

TEST(FlowingTemperatureTest, TakesEveryZeroAsZeroDegrees) {
  // These reach zero in different ways: 1e-400 is too small for a double, 0D0 uses the other
  // exponent letter, and -0.0x has text after the number, which is ignored.
  for (const char* answer :
       {"0", "0.0", ".0", "-0", "0e5", "0D0", "1e-400", "-0.0x"}) {
    SCOPED_TRACE(answer);
    FakeConsole chain(std::string("4\n2\n14.73\n0.6\n") + answer +
                      "\n100\n25\n");
    MeterReading reading;
    enterMeasurement(chain, reading);
    EXPECT_EQ(chain.transcript(), kChainPage);  // no error page
    EXPECT_EQ(reading.flowingTemperature, 0);
    // -0 compares equal to 0, so the check above would let it pass; only the sign bit shows that
    // judge replaced it with 0.0.
    EXPECT_FALSE(std::signbit(reading.flowingTemperature));

    FakeConsole menu(std::string(answer) + "\n");
    MeterReading edited = kWorkedExampleReading;
    reenterQuantity(menu, edited, quantityOfMenuKey('4').value());
    EXPECT_EQ(menu.transcript(),
              "<CLS><HOME>\n\n\n\n     Enter temperature  <LINE>");
    EXPECT_EQ(edited.flowingTemperature, 0);
    EXPECT_FALSE(std::signbit(edited.flowingTemperature));
  }
}

TEST(FlowingTemperatureTest, StillRefusesWhatIsNoNumber) {
  // The first four hold no number and 1e400 is too large for a double. 0.00000000 would be a zero,
  // but its ten characters overflow the field, so it is refused before its value is judged.
  for (const char* answer : {"abc", "-", ".", "e5", "1e400", "0.00000000"}) {
    SCOPED_TRACE(answer);
    FakeConsole console(std::string(answer) + "\nx-40\n");
    MeterReading reading = kWorkedExampleReading;
    reenterQuantity(console, reading, QuantityField::FlowingTemperature);
    const std::string page =
        "<CLS><HOME>\n\n\n\n     Enter temperature  <LINE>";
    EXPECT_EQ(console.transcript(), page + kErrorPage + page);
    EXPECT_EQ(reading.flowingTemperature, -40);
  }
}

TEST(EnterMeasurementTest, ZeroIsStillRefusedAtTheOtherSixPrompts) {
  // Each string holds the answers that lead up to one prompt, where the test then types 0: after 4
  // and 2, for example, it is the base pressure that is refused.
  const char* const chainBefore[] = {"",
                                     "4\n",
                                     "4\n2\n",
                                     "4\n2\n14.73\n",
                                     nullptr,
                                     "4\n2\n14.73\n0.6\n60\n",
                                     "4\n2\n14.73\n0.6\n60\n100\n"};
  for (const char* before : chainBefore) {
    if (before == nullptr) continue;  // the temperature's place
    SCOPED_TRACE(before);
    FakeConsole console(std::string(before) + "0\nx" +
                        "4\n2\n14.73\n0.6\n60\n100\n25\n");
    MeterReading reading;
    enterMeasurement(console, reading);
    const std::string transcript = console.transcript();
    // The text before the error page is a chain broken off at a different prompt in each case, so
    // only what follows is compared.
    const std::size_t error = transcript.find(kErrorPage);
    ASSERT_NE(error, std::string::npos);
    // sizeof counts the closing null character, hence the minus 1. The rest must be exactly one
    // full chain page: a restart at the tube size with no second refusal.
    EXPECT_EQ(transcript.substr(error + sizeof kErrorPage - 1), kChainPage);
    EXPECT_EQ(reading.differential, 25);
  }
}

}  // namespace
}  // namespace tambro
