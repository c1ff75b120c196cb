// Fuzzes the line editor with keys as the key decoder groups them, from a
// prompt that ends anywhere on its row. Its echo is played on a model of
// an 80-column terminal with deferred wrap; after every key the model must
// show the prompt, then the typed text, one cell a character, then nothing,
// with the cursor on the cell after the text, where the editor says it is.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/key_decoder.h"
#include "console/line_editor.h"
#include "fuzz_check.h"

namespace {

using tambro::LineEditor;
using tambro::OutputColumn;

constexpr int kColumns = tambro::kScreenColumns;
constexpr char kPromptCell[] = "P";

// The screen: rows of cells, each holding the bytes of one character or
// nothing. Rows are added below as the cursor reaches them; the top row is
// the row the prompt stands on.
class ModelTerminal {
 public:
  explicit ModelTerminal(OutputColumn start) {
    for (int c = 0; c < start.column; ++c) put(kPromptCell);
    if (start.wrapPending) put(kPromptCell);
  }

  // Plays the bytes an echo writes. Only the bytes and sequences a line
  // editor may send are known; anything else breaks the property.
  void play(std::string_view bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
      const auto byte = static_cast<std::uint8_t>(bytes[i]);
      if (byte == 0x1B) {
        i = playSequence(bytes, i);
      } else if (byte == '\r') {
        column_ = 0;
        wrapPending_ = false;
        ++i;
      } else if (byte == '\n') {
        ++row_;
        column_ = 0;
        wrapPending_ = false;
        ++i;
      } else {
        FUZZ_CHECK(byte >= 0x20 && byte != 0x7F);
        const std::size_t taken = cellBytes(bytes.substr(i));
        put(bytes.substr(i, taken));
        i += taken;
      }
    }
  }

  // How many bytes at the head of `bytes` a UTF-8 terminal shows in one
  // cell: a well-formed character, or else the longest start of one that
  // the bytes hold, which shows as one replacement character, or else one
  // byte.
  static std::size_t cellBytes(std::string_view bytes) {
    const auto lead = static_cast<std::uint8_t>(bytes[0]);
    std::size_t length = 0;
    std::uint8_t low = 0x80;
    std::uint8_t high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) length = 2;
    if (lead >= 0xE0 && lead <= 0xEF) length = 3;
    if (lead >= 0xF0 && lead <= 0xF4) length = 4;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
    std::size_t taken = 1;
    while (taken < length && taken < bytes.size()) {
      const auto byte = static_cast<std::uint8_t>(bytes[taken]);
      if (byte < low || byte > high) break;
      low = 0x80;
      high = 0xBF;
      ++taken;
    }
    return taken;
  }

  // True when the cells, row by row from the top, hold `promptCells`
  // prompt cells, then the typed characters, then nothing.
  bool shows(std::size_t promptCells,
             const std::vector<std::string>& typed) const {
    const std::size_t filled = promptCells + typed.size();
    if (filled > rows_.size() * kColumns) return false;
    std::size_t index = 0;
    for (const std::vector<std::string>& row : rows_) {
      for (const std::string& cell : row) {
        if (index < promptCells) {
          if (cell != kPromptCell) return false;
        } else if (index < filled) {
          if (cell != typed[index - promptCells]) return false;
        } else if (!cell.empty()) {
          return false;
        }
        ++index;
      }
    }
    return true;
  }

  // The cell the next character goes to, counted from the top-left one.
  int nextCell() const {
    return wrapPending_ ? (row_ + 1) * kColumns : row_ * kColumns + column_;
  }
  int column() const { return column_; }
  bool wrapPending() const { return wrapPending_; }

 private:
  std::vector<std::string>& rowAt(int row) {
    while (static_cast<int>(rows_.size()) <= row) rows_.emplace_back(kColumns);
    return rows_[row];
  }

  void put(std::string_view character) {
    if (wrapPending_) {
      ++row_;
      column_ = 0;
      wrapPending_ = false;
    }
    rowAt(row_)[column_] = std::string(character);
    if (column_ == kColumns - 1)
      wrapPending_ = true;
    else
      ++column_;
  }

  // "ESC [ n A", "ESC [ n C" and "ESC [ K"; gives the index after it.
  std::size_t playSequence(std::string_view bytes, std::size_t start) {
    FUZZ_CHECK(start + 2 < bytes.size() && bytes[start + 1] == '[');
    std::size_t i = start + 2;
    int count = 0;
    bool hasCount = false;
    while (i < bytes.size() && bytes[i] >= '0' && bytes[i] <= '9') {
      count = count * 10 + (bytes[i] - '0');
      hasCount = true;
      FUZZ_CHECK(count < 1000000);
      ++i;
    }
    FUZZ_CHECK(i < bytes.size());
    if (!hasCount) count = 1;
    wrapPending_ = false;
    switch (bytes[i]) {
      case 'A':
        FUZZ_CHECK(count <= row_);  // never above the prompt's row
        row_ -= count;
        break;
      case 'C':
        column_ = std::min(kColumns - 1, column_ + count);
        break;
      case 'K':
        FUZZ_CHECK(!hasCount);
        for (int c = column_; c < kColumns; ++c) rowAt(row_)[c].clear();
        break;
      default:
        FUZZ_CHECK(false);
    }
    return i + 1;
  }

  std::vector<std::vector<std::string>> rows_;
  int row_ = 0;
  int column_ = 0;
  bool wrapPending_ = false;
};

OutputColumn startOf(std::uint8_t byte) {
  const int column = byte % (kColumns + 1);
  if (column == kColumns) return OutputColumn{kColumns - 1, true};
  return OutputColumn{column, false};
}

// Follows the editor's text: a key adds one character or none, an erase
// takes characters off the end.
void followText(const std::string& before, const std::string& after,
                std::vector<std::string>* typed) {
  if (after.size() > before.size()) {
    FUZZ_CHECK(after.compare(0, before.size(), before) == 0);
    typed->push_back(after.substr(before.size()));
    return;
  }
  std::size_t bytes = before.size();
  while (bytes > after.size()) {
    FUZZ_CHECK(!typed->empty());
    bytes -= typed->back().size();
    typed->pop_back();
  }
  FUZZ_CHECK(bytes == after.size());
  FUZZ_CHECK(before.compare(0, after.size(), after) == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  if (size < 2) return 0;
  const OutputColumn start = startOf(data[0]);
  // A small limit now and then, so keys past it are met too.
  const std::size_t limit =
      data[1] < 128 ? tambro::kTypedLineLimit : data[1] - 127u;
  std::string_view keys(reinterpret_cast<const char*>(data + 2), size - 2);

  LineEditor editor(start, tambro::EchoTerminal{}, limit);
  ModelTerminal terminal(start);
  const int firstCell = start.wrapPending ? kColumns : start.column;
  const std::size_t promptCells = start.column + (start.wrapPending ? 1 : 0);
  std::vector<std::string> typed;  // the characters of the line
  while (!keys.empty() && editor.status() == LineEditor::Status::Editing) {
    const std::optional<tambro::DecodedKey> key =
        tambro::decodeKey(keys, false);
    FUZZ_CHECK(key);
    const std::string_view pressed = keys.substr(0, key->length);
    keys.remove_prefix(key->length);

    const std::string before = editor.text();
    terminal.play(editor.press(pressed));
    followText(before, editor.text(), &typed);
    FUZZ_CHECK(editor.text().size() <= limit);

    // The prompt, then each typed character in a cell of its own.
    FUZZ_CHECK(terminal.shows(promptCells, typed));
    const OutputColumn cursor = editor.cursor();
    FUZZ_CHECK(cursor.column == terminal.column());
    FUZZ_CHECK(cursor.wrapPending == terminal.wrapPending());
    if (editor.status() == LineEditor::Status::Editing)
      FUZZ_CHECK(terminal.nextCell() ==
                 firstCell + static_cast<int>(typed.size()));
  }
  return 0;
}
