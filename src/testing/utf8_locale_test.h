// For tests whose cases need a UTF-8 LC_CTYPE (wcwidth, character sets):
// a fixture that sets C.UTF-8 for each test and puts the previous locale
// back after it. Where C.UTF-8 is missing the test is skipped.
#ifndef TAMBRO_TESTING_UTF8_LOCALE_TEST_H_
#define TAMBRO_TESTING_UTF8_LOCALE_TEST_H_

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace tambro {

class Utf8LocaleTest : public testing::Test {
 protected:
  void SetUp() override {
    previous_ = std::setlocale(LC_CTYPE, nullptr);
    if (std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr)
      GTEST_SKIP() << "no C.UTF-8 locale";
  }
  void TearDown() override { std::setlocale(LC_CTYPE, previous_.c_str()); }

 private:
  std::string previous_;
};

}  // namespace tambro

#endif  // TAMBRO_TESTING_UTF8_LOCALE_TEST_H_
