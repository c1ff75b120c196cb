// Fuzzes the line editor with keys as the key decoder groups them, from a
// prompt that ends anywhere on its row, on a terminal of any width the
// dialogue uses, under a UTF-8 or an 8-bit character set, with the window
// resized half-way. Its echo is played on a model terminal with deferred
// wrap; after every key the model must show exactly what it shows for the
// prompt and the editor's text written afresh, with the cursor after the
// text, where the editor says it is.
#include <algorithm>
#include <clocale>
#include <cstddef>
#include <cstdint>
#include <cwchar>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/key_decoder.h"
#include "console/line_editor.h"
#include "fuzz_check.h"
#include "text/cell_width.h"

namespace {

using tambro::EchoTerminal;
using tambro::LineEditor;
using tambro::OutputColumn;

constexpr char kPromptCell[] = "P";
// The right half of a double-width character.
constexpr char kRightHalf[] = "\x01";

// The code point and length of the well-formed UTF-8 character at the
// head of `bytes`, or the length of the longest start of one there (which
// a terminal shows as one replacement character) with no code point.
struct Utf8Head {
  std::size_t length = 1;
  std::optional<char32_t> codePoint;
};

Utf8Head utf8Head(std::string_view bytes) {
  const auto lead = static_cast<std::uint8_t>(bytes[0]);
  std::size_t length = 0;
  std::uint8_t low = 0x80;
  std::uint8_t high = 0xBF;
  char32_t codePoint = 0;
  if (lead >= 0xC2 && lead <= 0xDF) length = 2, codePoint = lead & 0x1F;
  if (lead >= 0xE0 && lead <= 0xEF) length = 3, codePoint = lead & 0x0F;
  if (lead >= 0xF0 && lead <= 0xF4) length = 4, codePoint = lead & 0x07;
  if (lead == 0xE0) low = 0xA0;
  if (lead == 0xED) high = 0x9F;
  if (lead == 0xF0) low = 0x90;
  if (lead == 0xF4) high = 0x8F;
  std::size_t taken = 1;
  while (taken < length && taken < bytes.size()) {
    const auto byte = static_cast<std::uint8_t>(bytes[taken]);
    if (byte < low || byte > high) break;
    codePoint = (codePoint << 6) | (byte & 0x3F);
    low = 0x80;
    high = 0xBF;
    ++taken;
  }
  if (length == 0 || taken < length) return Utf8Head{taken, std::nullopt};
  return Utf8Head{taken, codePoint};
}

// The screen: rows of cells, each holding the bytes of one character (with
// the marks on it) or nothing. Rows are added below as the cursor reaches
// them; the top row is the row the prompt stands on.
class ModelTerminal {
 public:
  // A terminal that shows a prompt of `promptCells` cells, the cursor
  // after it.
  ModelTerminal(int columns, bool utf8, int promptCells)
      : columns_(columns), utf8_(utf8) {
    for (int c = 0; c < promptCells; ++c) put(kPromptCell, 1);
  }

  // Plays the bytes an echo writes. Only what a line editor may send is
  // known; a control byte or sequence of any other kind breaks the
  // property.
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
        i += utf8_ ? playUtf8(bytes.substr(i)) : playEightBit(byte);
      }
    }
  }

  // The same cells, and the next character would go to the same cell: the
  // last column with the wrap pending and the start of the next row are
  // the same place to it. After a line end the cursor must be the same.
  bool shows(const ModelTerminal& other) const {
    return sameCells(other) && nextCell() == other.nextCell();
  }
  bool operator==(const ModelTerminal& other) const {
    return sameCells(other) && row_ == other.row_ && column_ == other.column_ &&
           wrapPending_ == other.wrapPending_;
  }
  std::pair<int, int> nextCell() const {
    if (wrapPending_) return {row_ + 1, 0};
    return {row_, column_};
  }
  int column() const { return column_; }
  bool wrapPending() const { return wrapPending_; }
  OutputColumn cursor() const { return OutputColumn{column_, wrapPending_}; }

 private:
  std::size_t playEightBit(std::uint8_t byte) {
    // 80h to 9Fh are the C1 controls of an 8-bit terminal (9Bh is a CSI).
    FUZZ_CHECK(byte >= 0xA0 || byte < 0x80);
    put(std::string(1, static_cast<char>(byte)), 1);
    return 1;
  }

  std::size_t playUtf8(std::string_view bytes) {
    const Utf8Head head = utf8Head(bytes);
    const std::string character(bytes.substr(0, head.length));
    if (!head.codePoint) {
      put(character, 1);  // a replacement character
      return head.length;
    }
    // U+0080 to U+009F are the C1 controls of a UTF-8 terminal.
    FUZZ_CHECK(*head.codePoint < 0x80 || *head.codePoint > 0x9F);
    const int width = wcwidth(static_cast<wchar_t>(*head.codePoint));
    if (width == 0) {
      markLastCharacter(character);
      return head.length;
    }
    put(character, width < 0 ? 1 : width);
    return head.length;
  }

  std::vector<std::string>& rowAt(int row) {
    while (static_cast<int>(rows_.size()) <= row) rows_.emplace_back(columns_);
    return rows_[static_cast<std::size_t>(row)];
  }

  // True when both hold the same in every cell; rows not yet reached
  // hold nothing.
  bool sameCells(const ModelTerminal& other) const {
    static const std::vector<std::string> kEmptyRow;
    const std::size_t rows = std::max(rows_.size(), other.rows_.size());
    for (std::size_t r = 0; r < rows; ++r) {
      const auto& mine = r < rows_.size() ? rows_[r] : kEmptyRow;
      const auto& theirs = r < other.rows_.size() ? other.rows_[r] : kEmptyRow;
      for (std::size_t c = 0; c < static_cast<std::size_t>(columns_); ++c) {
        const bool mineHas = c < mine.size() && !mine[c].empty();
        const bool theirsHas = c < theirs.size() && !theirs[c].empty();
        if (mineHas != theirsHas || (mineHas && mine[c] != theirs[c]))
          return false;
      }
    }
    return true;
  }

  // A combining mark goes on the character left of the cursor, or under it
  // when the wrap is pending; at the start of a row there is none.
  void markLastCharacter(const std::string& mark) {
    int column = wrapPending_ ? column_ : column_ - 1;
    if (column < 0) return;
    std::vector<std::string>& row = rowAt(row_);
    if (row[static_cast<std::size_t>(column)] == kRightHalf && column > 0)
      --column;
    row[static_cast<std::size_t>(column)] += mark;
  }

  void put(const std::string& character, int width) {
    // A double-width character that does not fit in the last column goes
    // to the next row, as after a deferred wrap.
    if (wrapPending_ || column_ + width > columns_) {
      ++row_;
      column_ = 0;
      wrapPending_ = false;
    }
    std::vector<std::string>& row = rowAt(row_);
    row[static_cast<std::size_t>(column_)] = character;
    // Built, not assigned from the literal: GCC 12 warns of an overlap there
    // that cannot happen.
    if (width == 2)
      row[static_cast<std::size_t>(column_) + 1] =
          std::string(1, kRightHalf[0]);
    column_ += width;
    if (column_ >= columns_) {
      column_ = columns_ - 1;
      wrapPending_ = true;
    }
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
        column_ = std::min(columns_ - 1, column_ + count);
        break;
      case 'K':
        FUZZ_CHECK(!hasCount);
        for (int c = column_; c < columns_; ++c)
          rowAt(row_)[static_cast<std::size_t>(c)].clear();
        break;
      default:
        FUZZ_CHECK(false);
    }
    return i + 1;
  }

  int columns_;
  bool utf8_;
  std::vector<std::vector<std::string>> rows_;
  int row_ = 0;
  int column_ = 0;
  bool wrapPending_ = false;
};

// The terminals the dialogue echoes on are at least 80 columns wide.
int columnsOf(std::uint8_t byte) { return tambro::kScreenColumns + byte % 128; }

// A prompt that ends anywhere on the first row, or fills it.
int promptCellsOf(std::uint8_t byte, int columns) {
  return byte % (columns + 1);
}

// Plays the keys of `keys` on the editor, echoing on `terminal`, and
// checks the screen after each against the prompt and the text afresh.
void typeKeys(std::string_view keys, LineEditor& editor,
              ModelTerminal& terminal, int columns, bool utf8, int promptCells,
              std::size_t limit) {
  ModelTerminal afresh(columns, utf8, promptCells);
  afresh.play(editor.text());
  std::string afreshText = editor.text();
  while (!keys.empty() && editor.status() == LineEditor::Status::Editing) {
    const std::optional<tambro::DecodedKey> key =
        tambro::decodeKey(keys, false);
    FUZZ_CHECK(key);
    const std::string_view pressed = keys.substr(0, key->length);
    keys.remove_prefix(key->length);

    terminal.play(tambro::terminalBytes(
        editor.press(tambro::KeyPress{*key, std::string(pressed)})));
    const std::string& text = editor.text();
    FUZZ_CHECK(text.size() <= limit);
    // The text written afresh: what was added is written on, anything else
    // is written again from the prompt.
    if (text.size() >= afreshText.size() &&
        text.compare(0, afreshText.size(), afreshText) == 0) {
      afresh.play(std::string_view(text).substr(afreshText.size()));
    } else {
      afresh = ModelTerminal(columns, utf8, promptCells);
      afresh.play(text);
    }
    afreshText = text;
    if (editor.status() == LineEditor::Status::Finished) {
      ModelTerminal ended = afresh;
      ended.play("\n");
      FUZZ_CHECK(terminal == ended);
    } else {
      FUZZ_CHECK(terminal.shows(afresh));
    }
    const OutputColumn cursor = editor.cursor();
    FUZZ_CHECK(cursor.column == terminal.column());
    FUZZ_CHECK(cursor.wrapPending == terminal.wrapPending());
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The widths of characters come from the C library, as in the program.
  FUZZ_CHECK(std::setlocale(LC_CTYPE, "C.UTF-8") != nullptr);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  constexpr std::size_t kSettings = 5;
  if (size < kSettings) return 0;
  const bool utf8 = (data[2] & 0x80) == 0;
  const int columns = columnsOf(data[2]);
  const int promptCells = promptCellsOf(data[0], columns);
  // A small limit now and then, so keys past it are met too.
  const std::size_t limit =
      data[1] < 128 ? tambro::kTypedLineLimit : data[1] - 127u;
  std::string_view keys(reinterpret_cast<const char*>(data + kSettings),
                        size - kSettings);
  const std::size_t resizeAt = std::min<std::size_t>(data[4] * 4, keys.size());

  EchoTerminal echoTerminal;
  echoTerminal.columns = columns;
  echoTerminal.cells = tambro::CellWidths(utf8);
  ModelTerminal terminal(columns, utf8, promptCells);
  LineEditor editor(terminal.cursor(), echoTerminal, limit);
  typeKeys(keys.substr(0, resizeAt), editor, terminal, columns, utf8,
           promptCells, limit);
  if (editor.status() != LineEditor::Status::Editing) return 0;

  // The window changes width: the page is painted afresh and the line typed
  // again over it, after the prompt laid out at the new width.
  const int newColumns = columnsOf(data[3]);
  echoTerminal.columns = newColumns;
  ModelTerminal repainted(newColumns, utf8, promptCells);
  tambro::ScreenOperations echo;
  LineEditor again = editor.retypedAt(repainted.cursor(), echoTerminal, echo);
  repainted.play(tambro::terminalBytes(echo));
  FUZZ_CHECK(again.text() == editor.text());
  ModelTerminal afresh(newColumns, utf8, promptCells);
  afresh.play(editor.text());
  FUZZ_CHECK(repainted.shows(afresh));
  typeKeys(keys.substr(resizeAt), again, repainted, newColumns, utf8,
           promptCells, limit);
  return 0;
}
