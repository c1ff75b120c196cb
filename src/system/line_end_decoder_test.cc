#include "system/line_end_decoder.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace tambro {
namespace {

std::string decoded(const std::string& bytes) {
  std::string text(bytes.size(), '\0');
  text.resize(decodeLineEnds(bytes.data(), bytes.size(), text.data()));
  return text;
}

// The plain rule, a byte at a time: a CR goes only when an LF follows it.
std::string decodedByteByByte(const std::string& bytes) {
  std::string text;
  for (std::size_t i = 0; i < bytes.size(); ++i)
    if (bytes[i] != '\r' || i + 1 == bytes.size() || bytes[i + 1] != '\n')
      text += bytes[i];
  return text;
}

TEST(LineEndDecoderTest, MakesCrLfOneLineEndAndKeepsEveryOtherByte) {
  const struct {
    std::string bytes;
    std::string text;
  } kCases[] = {
      {"", ""},
      {"a\r\nb\r\n", "a\nb\n"},
      {"a\nb\n", "a\nb\n"},
      {"a\rb\r", "a\rb\r"},    // a lone CR is a character
      {"\r\r\n\n", "\r\n\n"},  // only the CR right before the LF
      {"\n\r", "\n\r"},        // LF CR is no line end
      {"0123456789abcde\r\n", "0123456789abcde\n"},  // CR last of sixteen
      {"0123456789abcdef\r\n", "0123456789abcdef\n"},
      {std::string(40, '\r') + "\n", std::string(39, '\r') + "\n"},
  };
  for (const auto& c : kCases) EXPECT_EQ(decoded(c.bytes), c.text) << c.bytes;
}

// Random texts thick with CRs and LFs, at every length around the sixteen
// bytes copied at a time, give what the plain rule gives.
TEST(LineEndDecoderTest, AgreesWithTheRuleByteByByte) {
  std::mt19937 random(18);
  const std::string alphabet = "\r\r\n\nab 1";
  for (int round = 0; round < 20000; ++round) {
    std::string bytes(random() % 70, ' ');
    for (char& c : bytes) c = alphabet[random() % alphabet.size()];
    ASSERT_EQ(decoded(bytes), decodedByteByByte(bytes)) << round;
  }
}

}  // namespace
}  // namespace tambro
