/*
 * Checks where BlockWriter cuts its output, using a sink that records each write separately. With
 * a file offset, blocks must end at page boundaries until the final flush; without one, the buffer
 * and a long text leave together. Joining the recorded writes shows whether bytes were lost,
 * repeated or reordered.
 */
#include "system/block_writer.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

namespace tambro {
namespace {

// Keeps every write apart, so the test sees where the blocks end.
struct RecordingSink : ByteSink {
  std::vector<std::string> writes;
  void write(std::string_view bytes) override { writes.emplace_back(bytes); }
  // Recorded as one write, since the end of the buffered part alone need not be a page end.
  void writeBoth(std::string_view first, std::string_view second) override {
    writes.push_back(std::string(first) + std::string(second));
  }
  std::string all() const {
    std::string joined;
    for (const std::string& w : writes) joined += w;
    return joined;
  }
};

// The pattern repeats every 23 bytes, which does not divide a page, so text shifted by a page no
// longer matches.
std::string text(std::size_t length, char first) {
  std::string t;
  for (std::size_t i = 0; i < length; ++i)
    t += static_cast<char>(first + static_cast<char>(i % 23));
  return t;
}

TEST(BlockWriterTest, BlocksEndAtPagesOfTheFileAndNothingIsLost) {
  for (const std::size_t start : {std::size_t{0}, std::size_t{100}}) {
    RecordingSink out;
    BlockWriter writer(out, start);
    std::string expected;
    // Short writes, a long one that goes out uncopied, rows in place.
    for (std::size_t i = 0; i < 3000; ++i) {
      const std::string line = text(41 + i % 7, 'a');
      writer.write(line);
      expected += line;
    }
    const std::string longText = text(70000, 'A');
    writer.write(longText);
    expected += longText;
    for (std::size_t i = 0; i < 2000; ++i) {
      // Reserves more than the row needs; commit counts only the 37 bytes up to its end pointer.
      char* at = writer.reserve(64);
      const std::string row = text(37, '0');
      std::copy(row.begin(), row.end(), at);
      writer.commit(at + row.size());
      expected += row;
    }
    std::size_t offset = start;
    // Checked before the flush, whose last write may end within a page: from offset 0, the 275994
    // bytes end 1562 bytes past a page boundary.
    for (const std::string& w : out.writes) {
      offset += w.size();
      EXPECT_EQ(offset % BlockWriter::kPage, 0u) << "from " << start;
    }
    writer.flush();
    EXPECT_EQ(out.all(), expected) << "from " << start;
  }
}

TEST(BlockWriterTest, WithoutAFileEveryBlockGoesOutWhole) {
  RecordingSink out;
  BlockWriter writer(out, std::nullopt);
  writer.write("page\n");
  const std::string longText = text(BlockWriter::kWrittenAsItIs, 'a');
  writer.write(longText);
  ASSERT_EQ(out.writes.size(), 1u);
  EXPECT_EQ(out.writes[0], "page\n" + longText);
  writer.write("rest");
  writer.flush();
  EXPECT_EQ(out.writes.back(), "rest");
}

TEST(BlockWriterTest, ItsStatusIsItsOutputs) {
  struct FullSink : ByteSink {
    void write(std::string_view) override {}
    Status status() const override { return callFailed("write", ENOSPC); }
  } full;
  // Nothing is written first: the status comes straight from the sink.
  BlockWriter writer(full);
  EXPECT_FALSE(writer.status().ok());
}

}  // namespace
}  // namespace tambro
