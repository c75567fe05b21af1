// Enter's indent, Tab and Shift+Tab over a caret, a selection and whole
// lines, the spaces for a tab, and Ctrl+Backspace and Ctrl+Delete to the
// word edges; each one undo step, and nothing changed when read-only.
#include "cursor_fixture.h"

namespace cursor_test {
namespace {

using scrivel::view::EditRules;

struct IndentCase {
  const wchar_t* text;
  DPos cur, sel;
  EditRules rules;
  std::vector<Key> keys;  // kChar entries are typed units
  const wchar_t* want_text;
  DPos want_cur, want_sel;
};

void PrintTo(const IndentCase& c, std::ostream* os) {
  *os << show(c.cur) << "-" << show(c.sel) << " to " << show(c.want_cur) << "-" << show(c.want_sel);
}

class IndentEdits : public CursorTest, public ::testing::WithParamInterface<IndentCase> {};

TEST_P(IndentEdits, KeysEditAsOneUndoStep) {
  const IndentCase& c = GetParam();
  open(c.text);
  cursor->set_edit_rules(c.rules);
  place(c.cur, c.sel);
  press(c.keys);
  EXPECT_EQ(text(), c.want_text);
  EXPECT_EQ(show(cursor->cur()), show(c.want_cur));
  EXPECT_EQ(show(cursor->sel()), show(c.want_sel));
  EXPECT_EQ(cursor->cur().x, vpos(c.want_cur).x);
  if (std::wstring(c.want_text) == c.text) return;  // nothing done, no step made
  ASSERT_TRUE(doc.undo());
  EXPECT_EQ(text(), c.text);
  ASSERT_TRUE(doc.redo());
  EXPECT_EQ(text(), c.want_text);
}

const EditRules kTabs{true, false, 4};
const EditRules kSpaces{true, true, 4};
const EditRules kSpaces2{true, true, 2};
const EditRules kNoIndent{false, false, 4};
const Key kEnter{'\r', kChar};
const Key kTab{VK_TAB};
const Key kShiftTab{VK_TAB, kShift};
const Key kWordBack{VK_BACK, kCtrl};
const Key kWordDelete{VK_DELETE, kCtrl};
// Token starts of "abc  def;" are 0, 3, 5 and 8.
const wchar_t kWords[] = L"abc  def;";
// A run of characters beyond ASCII is one word, up to an ideographic
// space: 日本語 | U+3000 | テキスト.
const wchar_t kJapanese[] = L"\x65E5\x672C\x8A9E\x3000\x30C6\x30AD\x30B9\x30C8";

INSTANTIATE_TEST_SUITE_P(
    Enter, IndentEdits,
    ::testing::Values(
        // The blanks that begin the line, tabs and spaces, go to the new line.
        IndentCase{L"\t  if (x) {",
                   {11, 0},
                   {11, 0},
                   kTabs,
                   {kEnter},
                   L"\t  if (x) {\r\n\t  ",
                   {3, 1},
                   {3, 1}},
        IndentCase{L" \t x", {4, 0}, {4, 0}, kTabs, {kEnter}, L" \t x\r\n \t ", {3, 1}, {3, 1}},
        // Split inside the indentation: only the blanks left of the caret.
        IndentCase{L"    abc", {2, 0}, {2, 0}, kTabs, {kEnter}, L"  \r\n    abc", {2, 1}, {2, 1}},
        IndentCase{L"", {0, 0}, {0, 0}, kTabs, {kEnter}, L"\r\n", {0, 1}, {0, 1}},
        // The last line, without a line end of its own.
        IndentCase{L"a\r\n  b", {3, 1}, {3, 1}, kTabs, {kEnter}, L"a\r\n  b\r\n  ", {2, 2}, {2, 2}},
        // Over a selection: the indent of the line the selection starts on.
        IndentCase{L"  ab\r\ncd", {1, 1}, {3, 0}, kTabs, {kEnter}, L"  a\r\n  d", {2, 1}, {2, 1}},
        // The setting off: a bare line break.
        IndentCase{L"  b", {3, 0}, {3, 0}, kNoIndent, {kEnter}, L"  b\r\n", {0, 1}, {0, 1}},
        // Overwrite mode: the line break and the indent replace one character.
        IndentCase{
            L"  ab", {3, 0}, {3, 0}, kTabs, {{VK_INSERT}, kEnter}, L"  a\r\n  ", {2, 1}, {2, 1}}));

INSTANTIATE_TEST_SUITE_P(
    Tab, IndentEdits,
    ::testing::Values(
        // No selection, or inside one line: a tab, or spaces to the next stop.
        IndentCase{L"ab", {1, 0}, {1, 0}, kTabs, {kTab}, L"a\tb", {2, 0}, {2, 0}},
        IndentCase{L"abcd", {3, 0}, {1, 0}, kTabs, {kTab}, L"a\td", {2, 0}, {2, 0}},
        IndentCase{L"ab", {2, 0}, {2, 0}, kSpaces, {kTab}, L"ab  ", {4, 0}, {4, 0}},
        IndentCase{L"abcd", {4, 0}, {4, 0}, kSpaces, {kTab}, L"abcd    ", {8, 0}, {8, 0}},
        IndentCase{L"\x65E5x", {2, 0}, {2, 0}, kSpaces, {kTab}, L"\x65E5x ", {3, 0}, {3, 0}},
        // The TAB the key's press is translated into is not typed again.
        IndentCase{L"ab", {1, 0}, {1, 0}, kTabs, {kTab, {'\t', kChar}}, L"a\tb", {2, 0}, {2, 0}},
        // Ctrl+Tab is the window's.
        IndentCase{L"ab", {1, 0}, {1, 0}, kTabs, {{VK_TAB, kCtrl}}, L"ab", {1, 0}, {1, 0}},
        // Over lines: each is indented (an empty one stays empty) and the
        // selection covers them whole, the caret at the end it was at.
        IndentCase{L"a\r\n\r\nb", {1, 2}, {0, 0}, kTabs, {kTab}, L"\ta\r\n\r\n\tb", {2, 2}, {0, 0}},
        IndentCase{L"ab\r\ncd", {0, 0}, {1, 1}, kTabs, {kTab}, L"\tab\r\n\tcd", {0, 0}, {3, 1}},
        IndentCase{L"ab\r\ncd", {1, 1}, {1, 0}, kSpaces2, {kTab}, L"  ab\r\n  cd", {4, 1}, {0, 0}},
        // A selection that ends at column 0 leaves that line alone.
        IndentCase{
            L"a\r\nb\r\nc", {0, 2}, {0, 0}, kTabs, {kTab}, L"\ta\r\n\tb\r\nc", {0, 2}, {0, 0}}));

INSTANTIATE_TEST_SUITE_P(
    ShiftTab, IndentEdits,
    ::testing::Values(
        // Over lines: one tab, or up to a tab width of spaces, from each.
        IndentCase{L"\t\ta\r\n      b\r\n  c",
                   {3, 2},
                   {0, 0},
                   kTabs,
                   {kShiftTab},
                   L"\ta\r\n  b\r\nc",
                   {1, 2},
                   {0, 0}},
        // The caret's line alone; the caret keeps its place in the text.
        IndentCase{L"    ab", {5, 0}, {5, 0}, kTabs, {kShiftTab}, L"ab", {1, 0}, {1, 0}},
        IndentCase{L"    ab", {2, 0}, {2, 0}, kTabs, {kShiftTab}, L"ab", {0, 0}, {0, 0}},
        // Fewer spaces than a tab width: all of them.
        IndentCase{L"  ab", {4, 0}, {4, 0}, kSpaces, {kShiftTab}, L"ab", {2, 0}, {2, 0}},
        IndentCase{
            L"x\r\n\t  ab", {4, 1}, {5, 1}, kTabs, {kShiftTab}, L"x\r\n  ab", {3, 1}, {4, 1}},
        // Nothing to take.
        IndentCase{L"ab", {1, 0}, {1, 0}, kTabs, {kShiftTab}, L"ab", {1, 0}, {1, 0}}));

INSTANTIATE_TEST_SUITE_P(
    WordDelete, IndentEdits,
    ::testing::Values(
        // To the word edges Ctrl+Left and Ctrl+Right move to.
        IndentCase{kWords, {7, 0}, {7, 0}, kTabs, {kWordBack}, L"abc  f;", {5, 0}, {5, 0}},
        IndentCase{kWords, {1, 0}, {1, 0}, kTabs, {kWordDelete}, L"a  def;", {1, 0}, {1, 0}},
        // Blanks go with the word beyond them, as in Windows' edit controls;
        // at a line's start or end they go alone.
        IndentCase{kWords, {5, 0}, {5, 0}, kTabs, {kWordBack}, L"def;", {0, 0}, {0, 0}},
        IndentCase{kWords, {3, 0}, {3, 0}, kTabs, {kWordDelete}, L"abc;", {3, 0}, {3, 0}},
        IndentCase{
            L"hello world ", {12, 0}, {12, 0}, kTabs, {kWordBack}, L"hello ", {6, 0}, {6, 0}},
        IndentCase{L"a\tb", {1, 0}, {1, 0}, kTabs, {kWordDelete}, L"a", {1, 0}, {1, 0}},
        IndentCase{L"  ab", {2, 0}, {2, 0}, kTabs, {kWordBack}, L"ab", {0, 0}, {0, 0}},
        IndentCase{
            L"ab  \r\ncd", {2, 0}, {2, 0}, kTabs, {kWordDelete}, L"ab\r\ncd", {2, 0}, {2, 0}},
        // Punctuation is a word of its own.
        IndentCase{kWords, {8, 0}, {8, 0}, kTabs, {kWordDelete}, L"abc  def", {8, 0}, {8, 0}},
        IndentCase{L"foo(bar)", {4, 0}, {4, 0}, kTabs, {kWordBack}, L"foobar)", {3, 0}, {3, 0}},
        // Japanese: the runs of one script.
        IndentCase{kJapanese,
                   {8, 0},
                   {8, 0},
                   kTabs,
                   {kWordBack},
                   L"\x65E5\x672C\x8A9E\x3000",
                   {4, 0},
                   {4, 0}},
        // An ideographic space is a blank: it goes with the word after it.
        IndentCase{
            kJapanese, {3, 0}, {3, 0}, kTabs, {kWordDelete}, L"\x65E5\x672C\x8A9E", {3, 0}, {3, 0}},
        // Across a line end, as the moves go.
        IndentCase{L"ab\r\ncd", {0, 1}, {0, 1}, kTabs, {kWordBack}, L"abcd", {2, 0}, {2, 0}},
        IndentCase{L"ab\r\ncd", {2, 0}, {2, 0}, kTabs, {kWordDelete}, L"abcd", {2, 0}, {2, 0}},
        // Nothing before the start or after the end.
        IndentCase{L"ab", {0, 0}, {0, 0}, kTabs, {kWordBack}, L"ab", {0, 0}, {0, 0}},
        IndentCase{L"ab", {2, 0}, {2, 0}, kTabs, {kWordDelete}, L"ab", {2, 0}, {2, 0}},
        // A selection is deleted as it is.
        IndentCase{L"abc def", {5, 0}, {1, 0}, kTabs, {kWordBack}, L"aef", {1, 0}, {1, 0}},
        IndentCase{L"abc def", {1, 0}, {5, 0}, kTabs, {kWordDelete}, L"aef", {1, 0}, {1, 0}}));

TEST_F(IndentEdits, ReadOnlyKeepsTheTextFromEveryOneOfThem) {
  open(L"  a\r\n  b");
  cursor->set_edit_rules(kSpaces);
  cursor->set_read_only(true);
  place(DPos(2, 1), DPos(1, 0));
  press({kTab, kShiftTab, kEnter, kWordBack, kWordDelete});
  place(DPos(3, 0));
  press({kTab, kShiftTab, kEnter, kWordBack});
  place(DPos(0, 1));
  press({kWordBack});
  EXPECT_EQ(text(), L"  a\r\n  b");
  EXPECT_TRUE(doc.undo());  // the fixture's insert is the only step
  EXPECT_EQ(text(), L"");
}

}  // namespace
}  // namespace cursor_test
