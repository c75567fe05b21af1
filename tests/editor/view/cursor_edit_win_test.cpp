// Typing and deleting: the commands the keys and characters make, overwrite
// mode, read-only mode, undo, and the two halves of a surrogate pair typed
// as one character.
#include "cursor_fixture.h"

#include <windows.h>
#include <imm.h>

namespace cursor_test {
namespace {

struct EditCase {
  const wchar_t* text;
  DPos cur, sel;
  std::vector<Key> keys;  // kChar entries are typed units
  const wchar_t* want_text;
  DPos want_cur;
};

void PrintTo(const EditCase& c, std::ostream* os) {
  *os << show(c.cur) << " to " << show(c.want_cur) << " after " << c.keys.size() << " keys";
}

class CursorEdits : public CursorTest, public ::testing::WithParamInterface<EditCase> {};

TEST_P(CursorEdits, KeysAndCharactersEditTheText) {
  const EditCase& c = GetParam();
  open(c.text);
  place(c.cur, c.sel);
  press(c.keys);
  EXPECT_EQ(text(), c.want_text);
  // After any edit the caret is at the end of the new text, with no selection.
  EXPECT_EQ(show(cursor->cur()), show(c.want_cur));
  EXPECT_EQ(show(cursor->sel()), show(c.want_cur));
  EXPECT_EQ(cursor->cur().x, vpos(c.want_cur).x);
}

const wchar_t kPair[] = L"a\xD83D\xDE00z";  // a, U+1F600, z

INSTANTIATE_TEST_SUITE_P(
    Table, CursorEdits,
    ::testing::Values(
        // Backspace and Delete: a unit, a line break, a surrogate pair, a selection.
        EditCase{L"ab\r\ncd", {0, 1}, {0, 1}, {{VK_BACK}}, L"abcd", {2, 0}},
        EditCase{L"ab\r\ncd", {2, 0}, {2, 0}, {{VK_DELETE}}, L"abcd", {2, 0}},
        EditCase{L"abc", {2, 0}, {2, 0}, {{VK_BACK}}, L"ac", {1, 0}},
        EditCase{kPair, {3, 0}, {3, 0}, {{VK_BACK}}, L"az", {1, 0}},
        EditCase{kPair, {1, 0}, {1, 0}, {{VK_DELETE}}, L"az", {1, 0}},
        EditCase{L"ab\r\ncd", {1, 1}, {1, 0}, {{VK_BACK}}, L"ad", {1, 0}},
        EditCase{L"ab\r\ncd", {1, 0}, {1, 1}, {{VK_DELETE}}, L"ad", {1, 0}},
        // Nothing before the start or after the end.
        EditCase{L"ab", {0, 0}, {0, 0}, {{VK_BACK}}, L"ab", {0, 0}},
        EditCase{L"ab", {2, 0}, {2, 0}, {{VK_DELETE}}, L"ab", {2, 0}},
        // Typing: letters, TAB, CR (a line break); LF, DEL and other control
        // characters are dropped; a selection is replaced.
        EditCase{L"ab", {1, 0}, {1, 0}, {{'x', kChar}, {'y', kChar}}, L"axyb", {3, 0}},
        EditCase{L"ab", {1, 0}, {1, 0}, {{'\t', kChar}}, L"a\tb", {2, 0}},
        EditCase{L"ab", {1, 0}, {1, 0}, {{'\r', kChar}}, L"a\r\nb", {0, 1}},
        EditCase{L"ab",
                 {1, 0},
                 {1, 0},
                 {{'\n', kChar}, {0x7F, kChar}, {1, kChar}, {0x1B, kChar}},
                 L"ab",
                 {1, 0}},
        EditCase{L"abcd", {3, 0}, {1, 0}, {{'x', kChar}}, L"axd", {2, 0}},
        // A pair typed as its two halves; a half without the other is dropped.
        EditCase{L"ab",
                 {1, 0},
                 {1, 0},
                 {{0xD83D, kChar}, {0xDE00, kChar}},
                 L"a\xD83D\xDE00"
                 L"b",
                 {3, 0}},
        EditCase{L"ab", {1, 0}, {1, 0}, {{0xD83D, kChar}, {'x', kChar}}, L"axb", {2, 0}},
        EditCase{L"ab", {1, 0}, {1, 0}, {{0xDE00, kChar}, {'x', kChar}}, L"axb", {2, 0}},
        EditCase{
            L"ab", {1, 0}, {1, 0}, {{0xD83D, kChar}, {VK_RIGHT}, {0xDE00, kChar}}, L"ab", {2, 0}},
        EditCase{L"ab",
                 {1, 0},
                 {1, 0},
                 {{VK_PACKET}, {0xD83D, kChar}, {VK_PACKET}, {0xDE00, kChar}},
                 L"a\xD83D\xDE00"
                 L"b",
                 {3, 0}},
        // Overwrite mode: at the end of a line the unit is appended; elsewhere
        // it replaces one character, a pair counting as one.
        EditCase{L"abc", {1, 0}, {1, 0}, {{VK_INSERT}, {'z', kChar}}, L"azc", {2, 0}},
        EditCase{L"abc\r\nd", {3, 0}, {3, 0}, {{VK_INSERT}, {'z', kChar}}, L"abcz\r\nd", {4, 0}},
        EditCase{kPair, {1, 0}, {1, 0}, {{VK_INSERT}, {'b', kChar}}, L"abz", {2, 0}},
        EditCase{L"abc",
                 {1, 0},
                 {1, 0},
                 {{VK_INSERT}, {0xD83D, kChar}, {0xDE00, kChar}},
                 L"a\xD83D\xDE00"
                 L"c",
                 {3, 0}},
        EditCase{L"abc", {1, 0}, {1, 0}, {{VK_INSERT}, {'\r', kChar}}, L"a\r\nc", {0, 1}},
        EditCase{L"abc", {1, 0}, {1, 0}, {{VK_INSERT}, {VK_INSERT}, {'z', kChar}}, L"azbc", {2, 0}},
        EditCase{L"abcd", {1, 0}, {3, 0}, {{VK_INSERT}, {'z', kChar}}, L"azd", {2, 0}}));

TEST_F(CursorEdits, ASurrogatePairTypedInTwoHalvesIsOneUndoStep) {
  open(L"ab");
  place(DPos(2, 0));
  press({{'x', kChar}, {0xD83D, kChar}, {0xDE00, kChar}});
  ASSERT_EQ(text(), L"abx\xD83D\xDE00");
  doc.undo();
  EXPECT_EQ(text(), L"abx");
  EXPECT_EQ(show(cursor->cur()), show(DPos(3, 0)));
  doc.undo();
  EXPECT_EQ(text(), L"ab");
  EXPECT_EQ(show(cursor->cur()), show(DPos(2, 0)));
  doc.redo();
  EXPECT_EQ(text(), L"abx");
  EXPECT_EQ(show(cursor->cur()), show(DPos(3, 0)));
}

TEST_F(CursorEdits, UndoLeavesTheCaretAtTheChangeWithNoSelection) {
  open(L"one two");
  place(DPos(7, 0), DPos(4, 0));
  press({{'z', kChar}});
  ASSERT_EQ(text(), L"one z");
  place(DPos(0, 0), DPos(2, 0));
  doc.undo();
  EXPECT_EQ(text(), L"one two");
  EXPECT_EQ(show(cursor->cur()), show(DPos(7, 0)));
  EXPECT_EQ(show(cursor->sel()), show(DPos(7, 0)));
}

// Read-only blocks what is typed and what the input method composes, not
// the keys that delete.
TEST_F(CursorEdits, ReadOnlyBlocksTypingAndInputMethodResultsOnly) {
  open(L"abcd");
  cursor->set_read_only(true);
  ASSERT_TRUE(cursor->read_only());
  place(DPos(2, 0));
  press({{'x', kChar}, {'\r', kChar}, {0xD83D, kChar}, {0xDE00, kChar}});
  ime.has_result = true;
  ime.result = L"\x65E5";
  cursor->on_ime_composition(GCS_RESULTSTR);
  EXPECT_EQ(text(), L"abcd");
  press({{VK_DELETE}, {VK_BACK}});
  EXPECT_EQ(text(), L"ad");
  EXPECT_EQ(show(cursor->cur()), show(DPos(1, 0)));
  cursor->set_read_only(false);
  press({{'x', kChar}});
  EXPECT_EQ(text(), L"axd");
}

// A listener sees every placement and can take over characters and keys;
// removing another listener keeps the current one.
class Recorder final : public scrivel::view::CurEvHandler {
 public:
  void on_move(const DPos& cur, const DPos& sel) override {
    moves.push_back(cur);
    anchors.push_back(sel);
  }
  void on_char(Cursor& cursor, wchar_t unit) override {
    chars += unit;
    CurEvHandler::on_char(cursor, static_cast<wchar_t>(unit + 1));
  }
  void on_key(Cursor& cursor, int vk, bool shift, bool control) override {
    keys.push_back(vk * 4 + (shift ? 1 : 0) + (control ? 2 : 0));
    CurEvHandler::on_key(cursor, vk, shift, control);
  }
  std::vector<DPos> moves, anchors;
  std::wstring chars;
  std::vector<int> keys;
};

TEST_F(CursorEdits, TheListenerHearsMovesAndCanChangeInput) {
  open(L"abc");
  Recorder r, other;
  cursor->set_handler(&r);
  press({{VK_RIGHT, kShift}, {'a', kChar}, {VK_LEFT, kCtrl}});
  EXPECT_EQ(r.chars, L"a");
  EXPECT_EQ(text(), L"bbc");  // the listener typed the next letter instead
  ASSERT_EQ(r.keys.size(), 2u);
  EXPECT_EQ(r.keys[0], VK_RIGHT * 4 + 1);
  EXPECT_EQ(r.keys[1], VK_LEFT * 4 + 2);
  ASSERT_GE(r.moves.size(), 3u);
  EXPECT_EQ(show(r.moves[0]), show(DPos(1, 0)));
  EXPECT_EQ(show(r.anchors[0]), show(DPos(0, 0)));
  EXPECT_EQ(show(r.moves.back()), show(DPos(0, 0)));
  cursor->remove_handler(&other);
  press({{'a', kChar}});
  EXPECT_EQ(r.chars, L"aa");
  cursor->remove_handler(&r);
  press({{'q', kChar}});
  EXPECT_EQ(r.chars, L"aa");
  EXPECT_EQ(text(), L"bqbbc");  // typed after the listener's letter
}

// The caret stands where the position is shown, and the input method's
// composition window with it, only while the caret exists.
TEST_F(CursorEdits, TheCaretFollowsThePositionWhileFocused) {
  open(L"abc\r\ndef");
  cursor->on_set_focus();
  EXPECT_EQ(ime.font_calls, 1);
  place(DPos(2, 1));
  POINT p;
  ASSERT_TRUE(GetCaretPos(&p));
  const int h = view->canvas().painter().height();
  EXPECT_EQ(p.x, client_x(2, 1));
  EXPECT_EQ(p.y, h);
  EXPECT_EQ(ime.pos.x, p.x);
  EXPECT_EQ(ime.pos.y, p.y);
  // Typing and BackSpace place the caret by the time they return.
  press({{'x', kChar}});
  ASSERT_TRUE(GetCaretPos(&p));
  EXPECT_EQ(p.x, client_x(3, 1));
  press({{VK_BACK}});
  ASSERT_TRUE(GetCaretPos(&p));
  EXPECT_EQ(p.x, client_x(2, 1));
  EXPECT_EQ(ime.pos.x, p.x);
  cursor->on_kill_focus();
  const int calls = ime.pos_calls;
  place(DPos(0, 0));
  EXPECT_EQ(ime.pos_calls, calls);
  EXPECT_TRUE(cursor->insert_mode());
  press({{VK_INSERT}});
  EXPECT_FALSE(cursor->insert_mode());
  cursor->on_kill_focus();
}

}  // namespace
}  // namespace cursor_test

namespace cursor_test {
namespace {

// While a file is loaded (events that are not commands) the caret keeps its
// place in the text around the change.
TEST_F(CursorEdits, ALoadKeepsTheCaretInItsText) {
  struct {
    DPos cur, sel;
    DPos s, e;
    const wchar_t* put;
    DPos want_cur, want_sel;
  } cases[] = {
      {{4, 0}, {4, 0}, {1, 0}, {1, 0}, L"XY", {6, 0}, {6, 0}},      // after it on its line
      {{2, 1}, {2, 1}, {1, 0}, {1, 0}, L"X\r\nY", {2, 2}, {2, 2}},  // on a later line
      {{4, 0}, {4, 0}, {1, 0}, {1, 0}, L"X\r\nY", {4, 1}, {4, 1}},  // on the line, onto a new one
      {{2, 0}, {2, 0}, {1, 0}, {3, 0}, L"Z", {2, 0}, {2, 0}},       // inside the replaced text
      {{0, 0}, {0, 0}, {1, 0}, {1, 0}, L"XY", {0, 0}, {0, 0}},      // before it: stays
      {{1, 1}, {0, 0}, {1, 0}, {1, 0}, L"XY", {1, 1}, {0, 0}},      // the anchor before it stays
      {{0, 0}, {1, 1}, {1, 0}, {1, 0}, L"XY", {0, 0}, {0, 0}},      // an anchor after it joins the
                                                                    // caret
  };
  open(L"abcdef\r\nghi");
  for (const auto& c : cases) {
    doc.clear_all();
    doc.execute(scrivel::doc::Insert(DPos(0, 0), L"abcdef\r\nghi", 11));
    place(c.cur, c.sel);
    view->set_cursor(nullptr);  // the view hears the change; the cursor as a loader event
    const uint32_t n = static_cast<uint32_t>(std::wcslen(c.put));
    doc.execute(scrivel::doc::Replace(c.s, c.e, c.put, n));
    view->set_cursor(cursor.get());
    DPos e2 = c.s;
    for (uint32_t i = 0; i < n; ++i) {
      if (c.put[i] == L'\n') {
        ++e2.line;
        e2.column = 0;
      } else if (c.put[i] != L'\r') {
        ++e2.column;
      }
    }
    cursor->on_text_update(c.s, c.e, e2, false);
    EXPECT_EQ(show(cursor->cur()), show(c.want_cur)) << show(c.cur);
    EXPECT_EQ(show(cursor->sel()), show(c.want_sel)) << show(c.cur);
    EXPECT_EQ(cursor->cur().view_row, vpos(c.want_cur).view_row);
  }
}

// A new layout recomputes both positions' rows.
TEST_F(CursorEdits, ANewLayoutRecomputesThePositions) {
  open(L"xxxxxxxxxxxxxxxxxxxxxxxxx\r\nxx");
  place(DPos(15, 0), DPos(1, 1));
  ASSERT_EQ(cursor->cur().view_row, 0u);
  view->canvas().on_config_change(10, false);
  view->relayout();
  EXPECT_EQ(cursor->cur().view_row, 1u);
  EXPECT_EQ(cursor->cur().row_in_line, 1);
  EXPECT_EQ(cursor->cur().x, vpos(DPos(15, 0)).x);
  EXPECT_EQ(cursor->sel().view_row, 3u);
  EXPECT_EQ(show(cursor->sel()), show(DPos(1, 1)));
}

// A caret scrolled into the line-number area is put out of sight.
TEST_F(CursorEdits, ACaretUnderTheLineNumbersIsHidden) {
  std::wstring wide(300, L'x');
  open(wide, scrivel::view::kNoWrap, true);
  const RECT& zone = view->canvas().text_zone();
  ASSERT_GT(zone.left, view->canvas().painter().x_width());
  cursor->on_set_focus();
  EXPECT_EQ(ime.pos.x, zone.left);
  view->on_hscroll(SB_LINERIGHT);
  ASSERT_GT(view->hscroll().nPos, 0);
  EXPECT_EQ(ime.pos.x, -zone.left);
  POINT p;
  ASSERT_TRUE(GetCaretPos(&p));
  EXPECT_EQ(p.x, -zone.left);
  cursor->on_kill_focus();
}

}  // namespace
}  // namespace cursor_test
