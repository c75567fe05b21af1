// The caret on rows broken between words, with the GDI painter of a real
// view window: the keys, Home and End, the mouse and a selection follow the
// rows the words give, as they follow the rows of any other wrapping.
#include "cursor_fixture.h"

namespace cursor_test {
namespace {

// At 8 letters: "xxx " | "xxxxxx " | "xx xxxx", rows from columns 0, 4 and 11
// (at any unit the first would be "xxx xxxx"). Letters of one width: the
// font's x, by which the wrap width is counted.
const wchar_t kWords[] = L"xxx xxxxxx xx xxxx\r\nxx";

class CursorWordWrap : public CursorTest {
 protected:
  void open_words() {
    open(kWords, 8);
    view->set_break_words(true);
    view->relayout();
  }
};

TEST_F(CursorWordWrap, TheRowsAreTheWords) {
  open_words();
  const scrivel::view::WLine& line = view->wraps()[0];
  ASSERT_EQ(line.rows(), 3u);
  EXPECT_EQ(line.row_end(0), 4u);
  EXPECT_EQ(line.row_end(1), 11u);
  EXPECT_EQ(line.row_end(2), 18u);
  EXPECT_EQ(view->row_of_line(1), 3u);
}

struct WordMove {
  DPos from;
  std::vector<Key> keys;
  DPos want_cur, want_sel;
  int want_row_in_line;
};

void PrintTo(const WordMove& c, std::ostream* os) {
  *os << show(c.from) << " to " << show(c.want_cur) << " after " << c.keys.size() << " keys";
}

class CursorWordWrapMoves : public CursorWordWrap,
                            public ::testing::WithParamInterface<WordMove> {};

TEST_P(CursorWordWrapMoves, KeysMoveOverTheRows) {
  const WordMove& c = GetParam();
  open_words();
  place(c.from);
  press(c.keys);
  EXPECT_EQ(show(cursor->cur()), show(c.want_cur));
  EXPECT_EQ(show(cursor->sel()), show(c.want_sel));
  EXPECT_EQ(cursor->cur().row_in_line, c.want_row_in_line);
  // The caret's row and x are where the engine shows the position (a
  // vertical move's goal x is a letter's edge on these rows too).
  VPos v = vpos(c.want_cur);
  EXPECT_EQ(cursor->cur().view_row, v.view_row);
  EXPECT_EQ(cursor->cur().x, v.x);
}

INSTANTIATE_TEST_SUITE_P(Table, CursorWordWrapMoves,
                         ::testing::Values(
                             // Home on a continuation row: after its first unit; End: its end,
                             // shown at the end of that row.
                             WordMove{{6, 0}, {{VK_HOME}}, {5, 0}, {5, 0}, 1},
                             WordMove{{6, 0}, {{VK_END}}, {11, 0}, {11, 0}, 1},
                             WordMove{{2, 0}, {{VK_END}}, {4, 0}, {4, 0}, 0},
                             WordMove{{13, 0}, {{VK_HOME}}, {12, 0}, {12, 0}, 2},
                             WordMove{{13, 0}, {{VK_END}}, {18, 0}, {18, 0}, 2},
                             WordMove{{6, 0}, {{VK_END}, {VK_HOME}}, {5, 0}, {5, 0}, 1},
                             // Down and Up keep the x: two letters into each row.
                             WordMove{{2, 0}, {{VK_DOWN}}, {6, 0}, {6, 0}, 1},
                             WordMove{{2, 0}, {{VK_DOWN}, {VK_DOWN}}, {13, 0}, {13, 0}, 2},
                             WordMove{{13, 0}, {{VK_UP}}, {6, 0}, {6, 0}, 1},
                             WordMove{{1, 1}, {{VK_UP}}, {12, 0}, {12, 0}, 2},
                             WordMove{{16, 0}, {{VK_DOWN}}, {2, 1}, {2, 1}, 0},
                             // Right from the end of a row goes past the first unit of the next.
                             WordMove{{4, 0}, {{VK_RIGHT}}, {5, 0}, {5, 0}, 1},
                             WordMove{{5, 0}, {{VK_LEFT}}, {4, 0}, {4, 0}, 0},
                             // Shift selects over the rows.
                             WordMove{{2, 0}, {{VK_DOWN, kShift}}, {6, 0}, {2, 0}, 1},
                             WordMove{{2, 0}, {{VK_END, kShift}}, {4, 0}, {2, 0}, 0}));

struct WordClick {
  int half_letters;  // x from the text's left, in half letters
  int row;
  DPos want;
};

void PrintTo(const WordClick& c, std::ostream* os) {
  *os << c.half_letters << " half letters on row " << c.row;
}

class CursorWordWrapClicks : public CursorWordWrap,
                             public ::testing::WithParamInterface<WordClick> {};

TEST_P(CursorWordWrapClicks, AClickLandsOnTheRowUnderIt) {
  const WordClick& c = GetParam();
  open_words();
  const int w = view->canvas().painter().x_width();
  cursor->on_lbutton_down(view->canvas().text_zone().left + c.half_letters * w / 2, row_y(c.row),
                          false);
  cursor->on_lbutton_up();
  EXPECT_EQ(show(cursor->cur()), show(c.want));
  EXPECT_EQ(show(cursor->sel()), show(c.want));
  EXPECT_EQ(cursor->cur().view_row, vpos(c.want).view_row);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CursorWordWrapClicks,
    ::testing::Values(WordClick{5, 1, {6, 0}},    // in the third letter of "xxxxxx "
                      WordClick{15, 1, {11, 0}},  // past the row's text: its end
                      WordClick{15, 0, {4, 0}},   // past "xxx "
                      // The start of a continuation row: after its first unit.
                      WordClick{1, 2, {12, 0}}, WordClick{9, 2, {16, 0}}));

}  // namespace
}  // namespace cursor_test
