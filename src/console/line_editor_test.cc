#include "console/line_editor.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "testing/utf8_locale_test.h"

namespace tambro {
namespace {

// Presses one key, given as the bytes a terminal sends for it, and gives
// its echo.
std::string echoOf(LineEditor& editor, std::string_view bytes) {
  const std::optional<DecodedKey> key = decodeKey(bytes, false);
  EXPECT_TRUE(key && key->length == bytes.size()) << "one key: " << bytes;
  if (!key) return "<no key>";
  return terminalBytes(editor.press(KeyPress{*key, std::string(bytes)}));
}

// Presses the keys in order and gives everything they echoed.
std::string press(LineEditor& editor, const std::vector<std::string>& keys) {
  std::string echo;
  for (const std::string& key : keys) echo += echoOf(editor, key);
  return echo;
}

std::vector<std::string> characters(const std::string& text) {
  std::vector<std::string> keys;
  for (char c : text) keys.push_back(std::string(1, c));
  return keys;
}

OutputColumn at(int column, bool wrapPending = false) {
  return OutputColumn{column, wrapPending};
}

TEST(LineEditorTest, EchoesAndStoresTypedText) {
  LineEditor editor(at(10));
  EXPECT_EQ(press(editor, {"a", "b", "\xc3\xa9", " ", "~"}), "ab\xc3\xa9 ~");
  EXPECT_EQ(editor.text(), "ab\xc3\xa9 ~");
  EXPECT_EQ(editor.cursor().column, 15);
  EXPECT_EQ(editor.status(), LineEditor::Status::Editing);
}

TEST(LineEditorTest, IgnoresControlsAndEscapeSequences) {
  LineEditor editor(at(0));
  // Cursor keys, a lone Escape, Alt-x, Tab, Ctrl-A, a bare C1 byte and
  // UTF-8 C1 controls (CSI among them) never reach the field or the screen.
  EXPECT_EQ(press(editor, {"\x1b[A", "\x1b", "\x1bx", "\t", "\x01", "\x9b",
                           "\xc2\x9b", "\xc2\x85", "\x1b[1;5D"}),
            "");
  // Nor do ill-formed UTF-8 keys, which a terminal shows in more than one
  // cell: an overlong form (E0 98, found by fuzzing: the echo took two
  // cells where one was counted), a surrogate, a character cut short, a
  // code point over U+10FFFF.
  EXPECT_EQ(press(editor,
                  {"\xe0\x98", "\xed\xa0\x80", "\xe2\x82", "\xf4\x90\x80\x80"}),
            "");
  EXPECT_EQ(editor.text(), "");
  // A lone byte above 7Fh is no UTF-8 character: a UTF-8 terminal could
  // join it to the next one echoed, after an erase or a repaint, and show
  // two in one cell (found by fuzzing).
  EXPECT_EQ(press(editor, {"\xc2\xa0", "\xe9", "\xbf"}), "\xc2\xa0");
}

TEST(LineEditorTest, EnterFinishesWithoutStoringTheLineEnd) {
  for (const std::string enter : {"\r", "\n"}) {
    LineEditor editor(at(30));
    EXPECT_EQ(press(editor, {"x", enter}), "x\n");
    EXPECT_EQ(editor.status(), LineEditor::Status::Finished);
    EXPECT_EQ(editor.text(), "x");
    EXPECT_EQ(editor.cursor().column, 0);
    EXPECT_EQ(echoOf(editor, "y"), "");  // the line is done
    EXPECT_EQ(editor.text(), "x");
  }
}

TEST(LineEditorTest, CtrlDEndsInputOnlyOnAnEmptyLine) {
  LineEditor typed(at(0));
  EXPECT_EQ(press(typed, {"a", "\x04"}), "a");
  EXPECT_EQ(typed.status(), LineEditor::Status::Editing);

  LineEditor empty(at(0));
  EXPECT_EQ(echoOf(empty, "\x04"), "");
  EXPECT_EQ(empty.status(), LineEditor::Status::EndOfInput);
}

// The erase goes back with CR and relative moves, so it is right also when
// the echo wrapped onto the next row.
struct EraseCase {
  const char* name;
  OutputColumn start;
  std::vector<std::string> keys;
  std::string echoOfLastKey;
  std::string text;
  int column;
  bool wrapPending = false;
};

void PrintTo(const EraseCase& c, std::ostream* out) { *out << c.name; }

class LineEditorEraseTest : public testing::TestWithParam<EraseCase> {};

TEST_P(LineEditorEraseTest, ErasesFromFieldAndScreen) {
  const EraseCase& c = GetParam();
  LineEditor editor(c.start);
  for (std::size_t i = 0; i + 1 < c.keys.size(); ++i) echoOf(editor, c.keys[i]);
  EXPECT_EQ(echoOf(editor, c.keys.back()), c.echoOfLastKey);
  EXPECT_EQ(editor.text(), c.text);
  EXPECT_EQ(editor.cursor().column, c.column);
  EXPECT_EQ(editor.cursor().wrapPending, c.wrapPending);
}

INSTANTIATE_TEST_SUITE_P(
    Erase, LineEditorEraseTest,
    testing::Values(
        EraseCase{"delete key",
                  at(10),
                  {"a", "b", "\x7f"},
                  "\r\x1b[11C\x1b[K",
                  "a",
                  11},
        EraseCase{"backspace key",
                  at(10),
                  {"a", "b", "\b"},
                  "\r\x1b[11C\x1b[K",
                  "a",
                  11},
        EraseCase{"from column 0", at(0), {"a", "\x7f"}, "\r\x1b[K", "", 0},
        EraseCase{"whole utf-8 character",
                  at(5),
                  {"a", "\xe2\x82\xac", "\x7f"},
                  "\r\x1b[6C\x1b[K",
                  "a",
                  6},
        EraseCase{"nothing to erase", at(5), {"\x7f"}, "", "", 5},
        // Start 78: 'a' in 78, 'b' in 79 with the wrap pending.
        EraseCase{"last column, wrap pending",
                  at(78),
                  {"a", "b", "\x7f"},
                  "\r\x1b[79C\x1b[K",
                  "a",
                  79},
        // 'c' went to the next row, column 0. Erased, the cursor goes back
        // after 'b', its wrap pending as typing 'b' left it, by writing
        // 'b' again, so Enter ends the line on the next row and not one
        // below it (found by fuzzing the echo on a model terminal).
        EraseCase{"first character of the next row",
                  at(78),
                  {"a", "b", "c", "\x7f"},
                  "\r\x1b[K\r\x1b[1A\x1b[79Cb",
                  "ab",
                  79,
                  true},
        EraseCase{"back over the last column",
                  at(78),
                  {"a", "b", "c", "\x7f", "\x7f"},
                  "\r\x1b[79C\x1b[K",
                  "a",
                  79},
        EraseCase{"field began with the wrap pending",
                  at(79, true),
                  {"a", "\x7f"},
                  "\r\x1b[K",
                  "",
                  0},
        EraseCase{"ctrl-u on one row",
                  at(20),
                  {"a", "b", "c", "\x15"},
                  "\r\x1b[20C\x1b[K",
                  "",
                  20},
        // Start 70, 20 characters: cells 70 to 89, the last on row 1.
        EraseCase{"ctrl-u over two rows",
                  at(70),
                  {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0",   "1",
                   "2", "3", "4", "5", "6", "7", "8", "9", "0", "\x15"},
                  "\r\x1b[K\x1b[1A\x1b[70C\x1b[K",
                  "",
                  70}));

TEST(LineEditorTest, TypingAfterAnEraseContinuesInPlace) {
  LineEditor editor(at(78));
  press(editor, {"a", "b", "c", "\x7f", "\x7f"});
  EXPECT_EQ(press(editor, {"x", "y"}), "xy");
  EXPECT_EQ(editor.text(), "axy");
  EXPECT_EQ(editor.cursor().column, 1);  // 'y' is on the next row
  // And the next erase still finds the row above.
  EXPECT_EQ(press(editor, {"\x7f", "\x7f"}),
            "\r\x1b[K\r\x1b[1A\x1b[79Cx\r\x1b[79C\x1b[K");
}

TEST(LineEditorTest, KeysPastTheLimitAreNeitherEchoedNorKept) {
  LineEditor editor(at(0), {}, 4);
  EXPECT_EQ(press(editor, characters("abcdef")), "abcd");
  EXPECT_TRUE(editor.dropped());
  EXPECT_EQ(echoOf(editor, "\xc3\xa9"), "");  // two bytes do not fit either
  EXPECT_EQ(press(editor, {"\x7f", "z"}), "\r\x1b[3C\x1b[Kz");
  EXPECT_EQ(editor.text(), "abcz");
}

// Cells, not bytes: wcwidth needs a UTF-8 LC_CTYPE here.
class LineEditorCellsTest : public Utf8LocaleTest {
 protected:
  static EchoTerminal terminal(int columns, bool utf8 = true,
                               bool sequences = true) {
    return EchoTerminal{columns, CellWidths(utf8), sequences};
  }
};

const std::string kEast = "\xe6\x9d\xb1";  // double width

TEST_F(LineEditorCellsTest, DoubleWidthCharactersTakeTwoCells) {
  LineEditor editor(at(6), terminal(80));
  press(editor, {kEast, "\xe4\xba\xac", "\xe3\x82\xac", "\xe3\x82\xb9",
                 "\xe7\x94\xb0"});
  EXPECT_EQ(editor.cursor().column, 16);
  EXPECT_EQ(echoOf(editor, "\x7f"), "\r\x1b[14C\x1b[K");
  EXPECT_EQ(echoOf(editor, "\x7f"), "\r\x1b[12C\x1b[K");
  EXPECT_EQ(editor.text(), "\xe6\x9d\xb1\xe4\xba\xac\xe3\x82\xac");
}

TEST_F(LineEditorCellsTest, DoubleWidthCharacterWrapsWholeAtTheLastColumn) {
  LineEditor editor(at(79), terminal(80));
  EXPECT_EQ(echoOf(editor, kEast), kEast);
  EXPECT_EQ(editor.cursor().column, 2);  // on the next row
  // Erased, the cursor goes back to the end of the prompt, not to the
  // start of the row the character had wrapped to.
  EXPECT_EQ(echoOf(editor, "\x7f"), "\r\x1b[K\r\x1b[1A\x1b[79C");
  EXPECT_EQ(editor.cursor().column, 79);
}

TEST_F(LineEditorCellsTest, BackspaceTakesACombiningMarkWithItsLetter) {
  LineEditor editor(at(5), terminal(80));
  EXPECT_EQ(press(editor, {"a", "e", "\xcc\x81"}), "ae\xcc\x81");
  EXPECT_EQ(editor.cursor().column, 7);
  EXPECT_EQ(echoOf(editor, "\x7f"), "\r\x1b[6C\x1b[K");
  EXPECT_EQ(editor.text(), "a");
  // With no letter of the line before it, a mark would join the prompt,
  // out of reach of every erase: it is no text (found by fuzzing).
  EXPECT_EQ(press(editor, {"\x15", "\xcc\x81"}), "\r\x1b[5C\x1b[K");
  EXPECT_EQ(editor.text(), "");
}

TEST_F(LineEditorCellsTest, OtherCharacterSetsGiveEachByteACell) {
  LineEditor editor(at(5), terminal(80, false));
  echoOf(editor, "\xc3\xa9");
  EXPECT_EQ(editor.cursor().column, 7);
  EXPECT_EQ(echoOf(editor, "\x7f"), "\r\x1b[5C\x1b[K");
  // A UTF-8 character with a byte of 80h to 9Fh would send the 8-bit
  // terminal a C1 control (82h of the euro sign, 9Bh of U+015B a CSI):
  // no text there (found by fuzzing).
  EXPECT_EQ(press(editor, {"\xe2\x82\xac", "\xc5\x9b"}), "");
  EXPECT_EQ(editor.text(), "");
  // A byte of A0h or above is a character of its own there.
  EXPECT_EQ(echoOf(editor, "\xe9"), "\xe9");
}

// The window's width is the wrap column: 61 characters from column 26
// stay on one row of 100 columns and pass onto a second row of 80.
TEST_F(LineEditorCellsTest, WrapsAtTheWindowsWidth) {
  const std::vector<std::string> name = characters(std::string(61, 'n'));
  LineEditor wide(at(26), terminal(100));
  press(wide, name);
  for (int n = 0; n < 11; ++n) echoOf(wide, "\x7f");
  EXPECT_EQ(echoOf(wide, "\x7f"), "\r\x1b[75C\x1b[K");
  EXPECT_EQ(wide.text(), std::string(49, 'n'));

  LineEditor narrow(at(26), terminal(80));
  press(narrow, name);
  EXPECT_EQ(narrow.cursor().column, 7);
  EXPECT_EQ(echoOf(narrow, "\x15"), "\r\x1b[K\x1b[1A\x1b[26C\x1b[K");
}

TEST_F(LineEditorCellsTest, RetypedLineWrapsAtTheNewWidth) {
  LineEditor wide(at(26), terminal(100));
  press(wide, characters(std::string(61, 'n')));
  ScreenOperations echo;
  LineEditor narrow = wide.retypedAt(at(26), terminal(80), echo);
  EXPECT_EQ(terminalBytes(echo), std::string(61, 'n'));
  EXPECT_EQ(narrow.text(), wide.text());
  EXPECT_EQ(narrow.cursor().column, 7);
  EXPECT_EQ(echoOf(narrow, "\x7f"), "\r\x1b[6C\x1b[K");
}

TEST_F(LineEditorCellsTest, DumbTerminalErasesWithBackspaces) {
  LineEditor editor(at(5), terminal(80, true, false));
  press(editor, {"a", kEast});
  EXPECT_EQ(echoOf(editor, "\x7f"), "\b\b  \b\b");
  EXPECT_EQ(echoOf(editor, "\x7f"), "\b \b");
  EXPECT_EQ(editor.cursor().column, 5);
}

}  // namespace
}  // namespace tambro
