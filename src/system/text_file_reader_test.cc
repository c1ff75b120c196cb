#include "system/text_file_reader.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>

#include "testing/memory_source.h"

namespace tambro {
namespace {

// Taking a text by whole lines where the reader has them and by characters
// elsewhere gives the text and its line numbers as taking every character
// does, whatever the reads' sizes and however long the lines: lines carried
// over to the next block, and lines too long to carry, alike.
TEST(TextReaderTest, GivesTheSameTextByWholeLinesAsByCharacters) {
  std::mt19937 random(64);
  for (int round = 0; round < 60; ++round) {
    std::string bytes;
    while (bytes.size() < 200000) {
      const std::size_t length =
          random() % 8 == 0 ? random() % 9000 : random() % 120;
      bytes += std::string(length, static_cast<char>('a' + random() % 26));
      bytes += random() % 4 == 0 ? "\n" : random() % 9 == 0 ? "\r" : "\r\n";
    }
    const std::size_t chunk = round % 3 == 0   ? 1 + random() % 300
                              : round % 3 == 1 ? 60000 + random() % 10000
                                               : std::size_t{1} << 20;
    std::string expected;
    for (std::size_t i = 0; i < bytes.size(); ++i)
      if (bytes[i] != '\r' || i + 1 == bytes.size() || bytes[i + 1] != '\n')
        expected += bytes[i];

    MemorySource source(bytes, chunk);
    TextReader reader(source);
    std::string text;
    std::size_t lineEnds = 0;
    while (reader.peek() != TextReader::kEnd) {
      const std::string_view lines = reader.wholeLines();
      if (!lines.empty() && random() % 2 == 0) {
        const std::string_view line = lines.substr(0, lines.find('\n') + 1);
        text += line;
        reader.skip(line.size());
        ++lineEnds;
      } else {
        const int c = reader.get();
        text += static_cast<char>(c);
        lineEnds += c == '\n';
      }
      ASSERT_EQ(reader.lineNumber(), lineEnds + 1);
    }
    EXPECT_EQ(text, expected) << "round " << round;
  }
}

}  // namespace
}  // namespace tambro
