// The left button: clicks land on character boundaries (never inside a
// surrogate pair), drags select, the line-number area selects whole lines,
// and a double click selects a word.
#include "cursor_fixture.h"

namespace cursor_test {
namespace {

class CursorMouse : public CursorTest {
 protected:
  void click(int x, int y, bool shift = false) {
    cursor->on_lbutton_down(x, y, shift);
    cursor->on_lbutton_up();
  }
};

TEST_F(CursorMouse, AClickLandsBeforeOrAfterTheUnitUnderIt) {
  open(L"xxxx\r\nxxxx");
  const int w = view->canvas().painter().x_width();
  ASSERT_GT(w, 4);
  struct {
    int dx;  // from the right edge of column 1's unit (the second x)
    uint32_t want;
  } cases[] = {{-3, 1}, {-2, 2}, {0, 2}, {w - 3, 2}, {w - 2, 3}};
  for (const auto& c : cases) {
    click(client_x(2, 1) + c.dx, row_y(1));
    EXPECT_EQ(show(cursor->cur()), show(DPos(c.want, 1))) << c.dx;
    EXPECT_EQ(show(cursor->sel()), show(DPos(c.want, 1))) << c.dx;
  }
  // Below the text: on the last row.
  click(client_x(1, 1), row_y(10));
  EXPECT_EQ(show(cursor->cur()), show(DPos(1, 1)));
}

// The mouse places the caret near the right edge without scrolling the text
// under the pointer; typing there scrolls a quarter of the width ahead.
TEST_F(CursorMouse, AClickOrADragNearTheRightEdgeLeavesTheTextInPlace) {
  open(std::wstring(300, L'x'));
  const RECT& zone = view->canvas().text_zone();
  const int w = view->canvas().painter().x_width();
  cursor->on_set_focus();  // an edit scrolls to the caret only while it exists
  cursor->on_lbutton_down(zone.right - 2 * w, row_y(0), false);
  EXPECT_EQ(view->hscroll().nPos, 0);
  cursor->on_mouse_move(zone.right - w, row_y(0));
  EXPECT_EQ(view->hscroll().nPos, 0);
  cursor->on_lbutton_up();
  ASSERT_GT(cursor->cur().column, 0u);
  cursor->on_char(L'y');
  EXPECT_GE(view->hscroll().nPos, (zone.right - zone.left) / 4);
  cursor->on_kill_focus();
}

TEST_F(CursorMouse, AClickNeverLandsInsideASurrogatePair) {
  open(L"a\xD83D\xDE00\xD83D\xDE00z");
  const int right = client_x(6, 0) + 10;
  for (int x = 0; x <= right; ++x) {
    click(x, row_y(0));
    const uint32_t c = cursor->cur().column;
    EXPECT_TRUE(c != 2 && c != 4) << x << " -> " << c;
  }
}

TEST_F(CursorMouse, DraggingSelectsAndShiftClickExtends) {
  open(L"abcdef\r\nghijkl");
  cursor->on_lbutton_down(client_x(1, 0) + 1, row_y(0), false);
  cursor->on_mouse_move(client_x(4, 1) + 1, row_y(1));
  EXPECT_EQ(show(cursor->cur()), show(DPos(4, 1)));
  EXPECT_EQ(show(cursor->sel()), show(DPos(1, 0)));
  cursor->on_lbutton_up();
  // Without the button held, moves do nothing.
  cursor->on_mouse_move(client_x(2, 0) + 1, row_y(0));
  EXPECT_EQ(show(cursor->cur()), show(DPos(4, 1)));
  click(client_x(5, 0) + 1, row_y(0), true);
  EXPECT_EQ(show(cursor->cur()), show(DPos(5, 0)));
  EXPECT_EQ(show(cursor->sel()), show(DPos(1, 0)));
  click(client_x(3, 1) + 1, row_y(1));
  EXPECT_EQ(show(cursor->cur()), show(DPos(3, 1)));
  EXPECT_EQ(show(cursor->sel()), show(DPos(3, 1)));
  EXPECT_FALSE(cursor->on_context_menu(5, 5));
}

// Outside the text zone the caret follows the pointer once per timer tick.
TEST_F(CursorMouse, TheLineNumberAreaSelectsWholeLines) {
  open(L"one\r\ntwo\r\nthree\r\nfour", scrivel::view::kNoWrap, true);
  const RECT& zone = view->canvas().text_zone();
  ASSERT_GT(zone.left, view->canvas().painter().digit_width());
  cursor->on_lbutton_down(1, row_y(1), false);
  EXPECT_EQ(show(cursor->sel()), show(DPos(0, 1)));
  EXPECT_EQ(show(cursor->cur()), show(DPos(0, 2)));  // the line and its break
  cursor->on_mouse_move(1, row_y(2));                // outside the zone: for the timer
  EXPECT_EQ(show(cursor->cur()), show(DPos(0, 2)));
  cursor->on_timer();
  EXPECT_EQ(show(cursor->cur()), show(DPos(0, 3)));
  cursor->on_mouse_move(1, row_y(3));
  cursor->on_timer();
  EXPECT_EQ(show(cursor->cur()), show(DPos(4, 3)));  // the last line up to its end
  cursor->on_lbutton_up();
  EXPECT_EQ(show(cursor->sel()), show(DPos(0, 1)));

  // A double click there does nothing.
  click(1, row_y(0));
  cursor->on_lbutton_dblclk(1, row_y(0));
  cursor->on_lbutton_up();
  EXPECT_EQ(show(cursor->sel()), show(DPos(0, 0)));
  EXPECT_EQ(show(cursor->cur()), show(DPos(0, 1)));
}

TEST_F(CursorMouse, ADoubleClickSelectsTheWordUnderTheCaret) {
  open(L"abc  defg;\r\nxy");
  struct {
    uint32_t column, line;
    DPos want_sel, want_cur;
  } cases[] = {
      {5, 0, {5, 0}, {9, 0}},  // inside "defg": up to ";"
      {1, 0, {0, 0}, {3, 0}},  // inside "abc": up to the spaces
      {9, 0, {9, 0}, {10, 0}},
      {2, 1, {2, 1}, {2, 1}},  // at the end of a line: nothing
  };
  for (const auto& c : cases) {
    const int x = client_x(c.column, c.line) + 1;
    click(x, row_y(static_cast<int>(c.line)));
    cursor->on_lbutton_dblclk(x, row_y(static_cast<int>(c.line)));
    cursor->on_lbutton_up();
    EXPECT_EQ(show(cursor->sel()), show(c.want_sel)) << c.column;
    EXPECT_EQ(show(cursor->cur()), show(c.want_cur)) << c.column;
  }
}

// Dragging below the window scrolls it at the timer's rate and the caret follows.
TEST_F(CursorMouse, HoldingTheButtonBelowTheWindowScrolls) {
  std::wstring t;
  for (int i = 0; i < 100; ++i)
    t += (i ? L"\r\n" : L"") + std::to_wstring(i);
  open(t);
  const RECT& zone = view->canvas().text_zone();
  cursor->on_lbutton_down(client_x(0, 0) + 1, row_y(0), false);
  cursor->on_mouse_move(client_x(0, 0) + 1, zone.bottom + 5);
  const int before = view->vscroll().nPos;
  cursor->on_timer();
  const uint32_t first = cursor->cur().line;
  cursor->on_timer();
  cursor->on_timer();
  EXPECT_GT(view->vscroll().nPos, before);
  EXPECT_GT(cursor->cur().line, first);
  EXPECT_EQ(show(cursor->sel()), show(DPos(0, 0)));
  cursor->on_lbutton_up();
}

}  // namespace
}  // namespace cursor_test
