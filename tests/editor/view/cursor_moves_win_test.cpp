// Moving the caret with the keys: columns kept through short lines, rows of
// wrapped lines, words, pages, the ends of rows and of the document, and
// selecting with Shift.
#include "cursor_fixture.h"

namespace cursor_test {
namespace {

struct MoveCase {
  const wchar_t* text;
  int wrap;  // letters per row, or kNoWrap
  DPos cur, sel;
  std::vector<Key> keys;
  DPos want_cur, want_sel;
  int want_row_in_line;
};

void PrintTo(const MoveCase& c, std::ostream* os) {
  *os << show(c.cur) << " to " << show(c.want_cur) << " after " << c.keys.size() << " keys";
}

constexpr int kNoWrap = scrivel::view::kNoWrap;
const wchar_t kLongX[] = L"xxxxxxxxxxxxxxxxxxxxxxxxx\r\nxx";  // 25 letters: rows of 10, 10, 5

class CursorMoves : public CursorTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(CursorMoves, KeysMoveAndSelect) {
  const MoveCase& c = GetParam();
  open(c.text, c.wrap);
  place(c.cur, c.sel);
  press(c.keys);
  EXPECT_EQ(show(cursor->cur()), show(c.want_cur));
  EXPECT_EQ(show(cursor->sel()), show(c.want_sel));
  EXPECT_EQ(cursor->cur().row_in_line, c.want_row_in_line);
  // The caret's row and x are where the engine shows its position, except
  // that vertical moves keep their goal x.
  VPos v = vpos(c.want_cur);
  EXPECT_EQ(cursor->cur().view_row, v.view_row);
  EXPECT_EQ(cursor->cur().x, v.x);
}

const wchar_t kShort[] = L"abcdef\r\nab\r\nabcdef";

INSTANTIATE_TEST_SUITE_P(
    Table, CursorMoves,
    ::testing::Values(
        // The goal column survives a short line on the way.
        MoveCase{kShort, kNoWrap, {5, 0}, {5, 0}, {{VK_DOWN}}, {2, 1}, {2, 1}, 0},
        MoveCase{kShort, kNoWrap, {5, 0}, {5, 0}, {{VK_DOWN}, {VK_DOWN}}, {5, 2}, {5, 2}, 0},
        MoveCase{kShort, kNoWrap, {5, 2}, {5, 2}, {{VK_UP}, {VK_UP}}, {5, 0}, {5, 0}, 0},
        // A horizontal move takes a new goal.
        MoveCase{
            kShort, kNoWrap, {5, 0}, {5, 0}, {{VK_DOWN}, {VK_LEFT}, {VK_DOWN}}, {1, 2}, {1, 2}, 0},
        // Beyond the first and last rows the caret stays on them.
        MoveCase{kShort, kNoWrap, {3, 0}, {3, 0}, {{VK_UP}}, {3, 0}, {3, 0}, 0},
        MoveCase{kShort, kNoWrap, {3, 2}, {3, 2}, {{VK_DOWN}}, {3, 2}, {3, 2}, 0},
        // The ends of the document, and of lines.
        MoveCase{kShort, kNoWrap, {3, 1}, {3, 1}, {{VK_HOME, kCtrl}}, {0, 0}, {0, 0}, 0},
        MoveCase{kShort, kNoWrap, {3, 0}, {3, 0}, {{VK_END, kCtrl}}, {6, 2}, {6, 2}, 0},
        MoveCase{kShort, kNoWrap, {3, 0}, {3, 0}, {{VK_END}}, {6, 0}, {6, 0}, 0},
        MoveCase{kShort, kNoWrap, {3, 0}, {3, 0}, {{VK_HOME}}, {0, 0}, {0, 0}, 0},
        // Across line breaks.
        MoveCase{kShort, kNoWrap, {6, 0}, {6, 0}, {{VK_RIGHT}}, {0, 1}, {0, 1}, 0},
        MoveCase{kShort, kNoWrap, {0, 1}, {0, 1}, {{VK_LEFT}}, {6, 0}, {6, 0}, 0},
        // Words: token starts of "abc  def;" are 0, 3, 5, 8.
        MoveCase{L"abc  def;", kNoWrap, {0, 0}, {0, 0}, {{VK_RIGHT, kCtrl}}, {3, 0}, {3, 0}, 0},
        MoveCase{L"abc  def;",
                 kNoWrap,
                 {3, 0},
                 {3, 0},
                 {{VK_RIGHT, kCtrl}, {VK_RIGHT, kCtrl}},
                 {8, 0},
                 {8, 0},
                 0},
        MoveCase{L"abc  def;", kNoWrap, {7, 0}, {7, 0}, {{VK_LEFT, kCtrl}}, {5, 0}, {5, 0}, 0},
        MoveCase{
            L"abc  def;", kNoWrap, {1, 0}, {1, 0}, {{VK_RIGHT, kCtrl | kShift}}, {3, 0}, {1, 0}, 0},
        // A surrogate pair is one step.
        MoveCase{L"a\xD83D\xDE00z", kNoWrap, {1, 0}, {1, 0}, {{VK_RIGHT}}, {3, 0}, {3, 0}, 0},
        MoveCase{L"a\xD83D\xDE00z", kNoWrap, {3, 0}, {3, 0}, {{VK_LEFT}}, {1, 0}, {1, 0}, 0},
        // Shift extends; without it a selection collapses to its start or end.
        MoveCase{kShort,
                 kNoWrap,
                 {2, 0},
                 {2, 0},
                 {{VK_RIGHT, kShift}, {VK_RIGHT, kShift}},
                 {4, 0},
                 {2, 0},
                 0},
        MoveCase{kShort, kNoWrap, {4, 0}, {2, 0}, {{VK_LEFT, kShift}}, {3, 0}, {2, 0}, 0},
        MoveCase{kShort, kNoWrap, {4, 0}, {2, 0}, {{VK_LEFT}}, {2, 0}, {2, 0}, 0},
        MoveCase{kShort, kNoWrap, {2, 0}, {4, 0}, {{VK_RIGHT}}, {4, 0}, {4, 0}, 0},
        MoveCase{kShort, kNoWrap, {2, 0}, {4, 0}, {{VK_DOWN, kShift}}, {2, 1}, {4, 0}, 0},
        MoveCase{kShort, kNoWrap, {1, 1}, {1, 1}, {{VK_END, kShift | kCtrl}}, {6, 2}, {1, 1}, 0},
        // Rows of a wrapped line: Down keeps the x on the next row; Ctrl+Down
        // is three rows, on into the next line.
        MoveCase{kLongX, 10, {5, 0}, {5, 0}, {{VK_DOWN}}, {15, 0}, {15, 0}, 1},
        MoveCase{kLongX, 10, {5, 0}, {5, 0}, {{VK_DOWN, kCtrl}}, {2, 1}, {2, 1}, 0},
        MoveCase{kLongX, 10, {2, 1}, {2, 1}, {{VK_UP}}, {22, 0}, {22, 0}, 2},
        // Home on a continuation row: after the row's first unit; End: the
        // row's end, shown at the end of that row.
        MoveCase{kLongX, 10, {15, 0}, {15, 0}, {{VK_HOME}}, {11, 0}, {11, 0}, 1},
        MoveCase{kLongX, 10, {15, 0}, {15, 0}, {{VK_END}}, {20, 0}, {20, 0}, 1},
        MoveCase{kLongX, 10, {5, 0}, {5, 0}, {{VK_END}}, {10, 0}, {10, 0}, 0},
        MoveCase{kLongX, 10, {5, 0}, {5, 0}, {{VK_END}, {VK_HOME}}, {0, 0}, {0, 0}, 0},
        MoveCase{kLongX, 10, {0, 0}, {0, 0}, {{VK_END, kCtrl}}, {2, 1}, {2, 1}, 0}));

// Page Down and Up move by the rows that fit in the window; Ctrl+Down by three.
TEST_F(CursorMoves, PagesMoveByTheWholeRowsOfTheWindow) {
  std::wstring t;
  for (int i = 0; i < 200; ++i)
    t += (i ? L"\r\n" : L"") + std::to_wstring(i);
  open(t);
  const int page = view->canvas().text_zone().bottom / view->canvas().painter().height();
  ASSERT_GT(page, 3);
  press({{VK_NEXT}});
  EXPECT_EQ(show(cursor->cur()), show(DPos(0, page)));
  EXPECT_GE(view->vscroll().nPos, 1);  // the caret's row was scrolled into sight
  press({{VK_NEXT}, {VK_PRIOR, kShift}});
  EXPECT_EQ(show(cursor->cur()), show(DPos(0, page)));
  EXPECT_EQ(show(cursor->sel()), show(DPos(0, 2 * page)));
  press({{VK_DOWN, kCtrl}});
  EXPECT_EQ(show(cursor->cur()), show(DPos(0, page + 3)));
  EXPECT_EQ(show(cursor->sel()), show(DPos(0, page + 3)));
  press({{VK_UP, kCtrl}, {VK_PRIOR}, {VK_PRIOR}});
  EXPECT_EQ(show(cursor->cur()), show(DPos(0, 0)));
  EXPECT_EQ(view->vscroll().nPos, 0);
}

// Down and Up by x never stop between the two halves of a surrogate pair:
// when the pair's right edge is the goal, its low half is passed too.
TEST_F(CursorMoves, VerticalMovesNeverSplitASurrogatePair) {
  open(L"ab\xD83D\xDE00\xD83D\xDE00z\r\nab\xD83D\xDE00\xD83D\xDE00z\r\nxxxxxxxxxxxxxx");
  for (uint32_t c : {0u, 1u, 2u, 4u, 6u, 7u}) {
    place(DPos(c, 0));
    press({{VK_DOWN}});
    EXPECT_EQ(show(cursor->cur()), show(DPos(c, 1))) << c;
  }
  // From a line of letters, any x lands on a character boundary of the pairs.
  for (uint32_t c = 0; c <= 14; ++c) {
    place(DPos(c, 2));
    press({{VK_UP}});
    const uint32_t col = cursor->cur().column;
    EXPECT_TRUE(col != 3 && col != 5) << c << " -> " << col;
    EXPECT_EQ(cursor->cur().line, 1u);
  }
}

// A continuation row that starts with a pair: Up and Down pass the whole pair.
TEST_F(CursorMoves, AContinuationRowStartingWithAPairIsPassedWhole) {
  // Three letters per row: "xxx" then a pair that starts the second row.
  open(L"xxx\xD83D\xDE00xx\r\nxxxxxx", 3);
  ASSERT_GE(view->rows(0), 2u);
  ASSERT_EQ(view->wraps()[0].row_start(1), 3u);
  place(DPos(0, 0));
  press({{VK_DOWN}});
  EXPECT_EQ(cursor->cur().row_in_line, 1);
  EXPECT_NE(cursor->cur().column, 4u);
  EXPECT_GE(cursor->cur().column, 5u);
}

}  // namespace
}  // namespace cursor_test
