// Scroll ranges and positions, scroll-bar requests, the wheel, keeping a
// position visible, and how edits move the top of the window and what they
// repaint. Rows are 16 px high.
#include "view_harness.h"

#include "editor/doc/commands.h"

#include <gtest/gtest.h>

#include <vector>

using scrivel::view::kNoWrap;
using scrivel::view::kWrapAtEdge;
using view_test::DPos;
using view_test::ViewFixture;
using view_test::VPos;

namespace {

std::wstring numbered_lines(int n, const std::wstring& each = L"line") {
  std::wstring text;
  for (int i = 0; i < n; ++i) {
    if (i) text += L"\r\n";
    text += each;
  }
  return text;
}

}  // namespace

TEST(Scrolling, RangesLetTheLastRowReachTheTop) {
  ViewFixture f(numbered_lines(100), kNoWrap, 400, 300);
  EXPECT_EQ(f.view->vscroll().nPage, 19u);
  EXPECT_EQ(f.view->vscroll().nMax, 117);
  f.view->on_vscroll(SB_BOTTOM);
  EXPECT_EQ(f.view->vscroll().nPos, 99);
  EXPECT_EQ(f.view->top_line(), 99u);
  f.view->on_vscroll(SB_LINEDOWN);  // clamped
  EXPECT_EQ(f.view->vscroll().nPos, 99);
  f.view->on_vscroll(SB_TOP);
  EXPECT_EQ(f.view->vscroll().nPos, 0);
  f.view->on_vscroll(SB_LINEUP);
  EXPECT_EQ(f.view->vscroll().nPos, 0);
  // The horizontal bar: the widest line (4 letters) + 3 fits, so nMax is the zone.
  EXPECT_EQ(f.view->hscroll().nMax, 400);
  EXPECT_EQ(f.view->hscroll().nPage, 401u);
}

// More rows than the 16 bits of a scroll message: thumb tracking reads the
// 32-bit position, and the ends are reached whatever the wrapping.
TEST(Scrolling, DocumentsOfMoreThan65535Rows) {
  struct {
    int wrap_type;
    uint32_t rows_per_line;
  } modes[] = {{kNoWrap, 1}, {3, 2}};
  for (auto m : modes) {
    SCOPED_TRACE(m.wrap_type);
    ViewFixture f(numbered_lines(100000, L"abcdef"), m.wrap_type, 400, 300);
    uint32_t rows = m.wrap_type == kNoWrap ? 100000u : 200000u;  // "abcdef" at 3 letters: 2 rows
    ASSERT_EQ(f.view->row_count(), rows);
    EXPECT_EQ(f.view->vscroll().nMax, static_cast<int>(rows + 18 - 1));
    f.view->on_vscroll(SB_BOTTOM);
    EXPECT_EQ(f.view->vscroll().nPos, static_cast<int>(rows - 1));
    EXPECT_EQ(f.view->top_line(), 99999u);
    EXPECT_EQ(f.view->top_row(), static_cast<int>(m.rows_per_line - 1));
    f.surface.v_track = 150001;
    f.view->on_vscroll(SB_THUMBTRACK);
    uint32_t want = rows == 100000 ? 99999 : 150001;  // clamped without wrapping
    EXPECT_EQ(f.view->vscroll().nPos, static_cast<int>(want));
    EXPECT_EQ(f.view->top_line(), want / m.rows_per_line);
    EXPECT_EQ(f.view->top_row(), static_cast<int>(want % m.rows_per_line));
    EXPECT_EQ(f.surface.v_bar.nPos, static_cast<int>(want));
    EXPECT_EQ(f.surface.v_bar.nMax, f.view->vscroll().nMax);
    // The last position's point and back, from the end of the text.
    DPos end(0xFFFFFFFF, 0xFFFFFFFF);
    VPos v;
    f.view->to_vpos(end, v);
    EXPECT_EQ(end, DPos(6, 99999));
    EXPECT_EQ(v.view_row, rows - 1);
    f.view->on_vscroll(SB_BOTTOM);
    VPos back;
    f.view->point_to_vpos(v.x, 1, back, false);
    EXPECT_EQ(back.line, 99999u);
    EXPECT_EQ(back.column, 6u);
    EXPECT_EQ(back.view_row, rows - 1);
  }
}

TEST(Scrolling, WheelAndPages) {
  ViewFixture f(numbered_lines(200), kNoWrap, 400, 300);
  f.view->on_wheel(60);
  EXPECT_EQ(f.view->vscroll().nPos, 0);
  f.view->on_wheel(-120);
  EXPECT_EQ(f.view->vscroll().nPos, 3);
  f.view->on_wheel(-360);
  EXPECT_EQ(f.view->vscroll().nPos, 12);
  f.view->on_vscroll(SB_PAGEDOWN);
  EXPECT_EQ(f.view->vscroll().nPos, 12 + 300 / 16);
  f.view->on_vscroll(SB_THUMBPOSITION);  // ignored
  EXPECT_EQ(f.view->vscroll().nPos, 12 + 300 / 16);
}

TEST(Scrolling, MovingPixelsOrRepaintingAll) {
  ViewFixture f(numbered_lines(200), kNoWrap, 400, 300);
  f.view->on_vscroll(SB_LINEDOWN);
  ASSERT_EQ(f.surface.scrolls.size(), 1u);
  EXPECT_EQ(f.surface.scrolls[0].dy, -16);
  EXPECT_FALSE(f.surface.scrolls[0].clipped);
  // The strip that came into view at the bottom is painted after the rest.
  ASSERT_EQ(f.surface.validated.size(), 1u);
  EXPECT_EQ(f.surface.validated[0].top, 300 - 16);
  EXPECT_EQ(f.surface.validated[0].bottom, 300);
  EXPECT_EQ(f.surface.updates, 2);
  f.surface.clear();
  f.view->on_vscroll(SB_BOTTOM);  // further than the window is high
  EXPECT_TRUE(f.surface.scrolls.empty());
  EXPECT_TRUE(f.surface.whole_invalidated());
  // Thumb tracking leaves the painting to WM_PAINT.
  f.surface.clear();
  f.surface.v_track = 180;
  f.view->on_vscroll(SB_THUMBTRACK);
  EXPECT_EQ(f.surface.updates, 0);
}

TEST(Scrolling, HorizontallyWithinTheTextWidth) {
  ViewFixture f(std::wstring(100, L'a'), kNoWrap, 400, 300);  // 800 px wide
  EXPECT_EQ(f.view->hscroll().nMax, 803);
  f.view->on_hscroll(SB_LINERIGHT);
  EXPECT_EQ(f.view->hscroll().nPos, 8);
  ASSERT_EQ(f.surface.scrolls.size(), 1u);
  EXPECT_EQ(f.surface.scrolls[0].dx, -8);
  EXPECT_TRUE(f.surface.scrolls[0].clipped);  // the line-number area stays
  f.view->on_hscroll(SB_RIGHT);
  EXPECT_EQ(f.view->hscroll().nPos, 803 - 401 + 1);
  f.view->on_hscroll(SB_LINERIGHT);  // clamped
  EXPECT_EQ(f.view->hscroll().nPos, 403);
  f.view->on_hscroll(SB_PAGELEFT);
  EXPECT_EQ(f.view->hscroll().nPos, 403 - 200);
  f.view->on_hscroll(SB_LEFT);
  EXPECT_EQ(f.view->hscroll().nPos, 0);
}

TEST(Scrolling, ScrollToKeepsThePositionInsideTheWindow) {
  ViewFixture f(numbered_lines(100, std::wstring(100, L'a')), kNoWrap, 400, 300);
  DPos d(60, 50);  // x 480, row 50
  VPos v;
  f.view->to_vpos(d, v);
  f.view->scroll_to(v);
  // The last fully visible row; past the right edge, a quarter of the
  // width (100) further than the margin of 4 letters.
  EXPECT_EQ(f.view->vscroll().nPos, 50 + 2 - 19);
  EXPECT_EQ(f.view->hscroll().nPos, 480 - (401 - 4 * 8) + 100);
  DPos start(0, 0);
  f.view->to_vpos(start, v);
  f.view->scroll_to(v);
  EXPECT_EQ(f.view->vscroll().nPos, 0);
  EXPECT_EQ(f.view->hscroll().nPos, 0);
}

TEST(Scrolling, ScrollToCentreBringsARowOutOfSightToTheMiddle) {
  ViewFixture f(numbered_lines(100), kNoWrap, 400, 300);  // 18 whole rows
  VPos v;
  const struct {
    uint32_t line;
    int32_t top;  // the top after
  } steps[] = {
      {50, 50 - 9},  // below the window: to the middle
      {45, 50 - 9},  // in sight: no move
      {99, 99 - 9},  // the last row comes to the middle too
      {60, 60 - 9},  // above: to the middle
      {3, 0},        // near the start: as far as the range goes
      {10, 0},       // in sight
  };
  for (const auto& s : steps) {
    DPos d(0, s.line);
    f.view->to_vpos(d, v);
    f.view->scroll_to_centre(v);
    EXPECT_EQ(f.view->vscroll().nPos, s.top) << "line " << s.line;
  }
}

// The caret walked right letter by letter (as typing moves it) along a line
// of 100 letters in a 400 px window: it never comes nearer the right edge
// than the margin of 4 letters, and each scroll goes a quarter of the width
// on, also at the end of the line, past the widest line's width.
TEST(Scrolling, TheCaretKeepsAMarginFromTheRightEdge) {
  ViewFixture f(std::wstring(100, L'a'), kNoWrap, 400, 300);
  std::vector<uint32_t> scrolled_at;
  for (uint32_t c = 0; c <= 100; ++c) {
    DPos d(c, 0);
    VPos v;
    f.view->to_vpos(d, v);
    const int before = f.view->hscroll().nPos;
    f.view->scroll_to(v);
    const int p = f.view->hscroll().nPos;
    EXPECT_GE(p + 400 - v.x, 4 * 8) << "column " << c;
    if (p != before) {
      scrolled_at.push_back(c);
      EXPECT_GE(p - before, 100) << "column " << c;
    }
    // The bar can show every position the view took.
    EXPECT_LE(p, f.view->hscroll().nMax - static_cast<int>(f.view->hscroll().nPage) + 1);
  }
  // First where x 376 passes 401 - 32; then the caret stands 132 px from the
  // edge, and 13 letters later it is within the margin again.
  EXPECT_EQ(scrolled_at, (std::vector<uint32_t>{47, 60, 73, 86, 99}));
  // Back to the start: the range shrinks to the text at its next update.
  DPos start(0, 0);
  VPos v;
  f.view->to_vpos(start, v);
  f.view->scroll_to(v);
  EXPECT_EQ(f.view->hscroll().nPos, 0);
  f.insert(DPos(0, 0), L"b");
  EXPECT_EQ(f.view->hscroll().nMax, 808 + 3);
}

// Wrapped rows end at the wrap width: there the caret stays one letter
// inside the right edge, with no scroll ahead.
TEST(Scrolling, WrappedRowsKeepTheCaretOneLetterInside) {
  ViewFixture f(std::wstring(100, L'a'), 80, 400, 300);  // rows of 80 letters, 640 px
  DPos d(60, 0);
  VPos v;
  f.view->to_vpos(d, v);
  f.view->scroll_to(v);
  EXPECT_EQ(f.view->hscroll().nPos, 480 - (401 - 8));
}

TEST(EditsAndTheTop, ReplacingTheTopLinePutsTheTopWhereTheNewTextEnds) {
  ViewFixture f(numbered_lines(50), kNoWrap, 400, 300);
  f.view->scroll_rows(20, false);
  f.surface.clear();
  f.erase(DPos(2, 10), DPos(0, 30));
  EXPECT_EQ(f.view->top_line(), 10u);
  EXPECT_EQ(f.view->vscroll().nPos, 10);
  EXPECT_TRUE(f.surface.whole_invalidated());
}

TEST(EditsAndTheTop, ShrinkingBelowTheTopMovesTheTopToTheLastRow) {
  // Line 40 has 3 rows at 2 letters; the top is on its last row.
  ViewFixture f(numbered_lines(40, L"ab") + L"\r\nabcdef", 2, 400, 300);
  f.view->scroll_rows(42, false);
  ASSERT_EQ(f.view->top_line(), 40u);
  ASSERT_EQ(f.view->top_row(), 2);
  f.erase(DPos(2, 40), DPos(6, 40));
  EXPECT_EQ(f.view->row_count(), 41u);
  EXPECT_EQ(f.view->vscroll().nPos, 40);
  EXPECT_EQ(f.view->top_line(), 40u);
  EXPECT_EQ(f.view->top_row(), 0);
}

TEST(EditsAndTheTop, AnEditAboveTheWindowRepaintsOnlyTheLineNumbers) {
  ViewFixture f(numbered_lines(50), kNoWrap, 400, 300, true);
  f.view->scroll_rows(20, false);
  f.surface.clear();
  f.insert(DPos(0, 3), L"new\r\nlines\r\n");
  EXPECT_EQ(f.view->top_line(), 22u);
  EXPECT_EQ(f.view->vscroll().nPos, 22);
  ASSERT_FALSE(f.surface.invalidated.empty());
  for (const auto& r : f.surface.invalidated) {
    EXPECT_FALSE(r.whole);
    EXPECT_LE(r.right, f.view->canvas().text_zone().left);
  }
}

TEST(EditsAndTheTop, TypingRepaintsFromTheTokenBeforeToTheEndOfTheLinesRows) {
  ViewFixture f(numbered_lines(5, L"abc def"), 4, 400, 300);  // rows "abc ", "def"
  f.insert(DPos(1, 2), L"x");                                 // line 2 at screen rows 4 and 5
  ASSERT_FALSE(f.surface.invalidated.empty());
  const auto& first = f.surface.invalidated[0];
  EXPECT_EQ(first.top, 4 * 16);
  EXPECT_EQ(first.left, 0);  // "abc" is one token: from its start
  EXPECT_EQ(first.right, 400);
  for (const auto& r : f.surface.invalidated) {
    EXPECT_FALSE(r.whole);
    EXPECT_LE(r.bottom, 6 * 16) << "nothing below the line's rows";
  }
}

TEST(EditsAndTheTop, CrossingTo1000LinesWithLineNumbersLaysOutAgain) {
  ViewFixture f(numbered_lines(999, std::wstring(46, L'a')), kWrapAtEdge, 400, 300, true);
  EXPECT_EQ(f.view->canvas().text_zone().left, 32);
  EXPECT_EQ(f.view->rows(0), 2u);  // 368 px in 365
  f.surface.clear();
  f.insert(DPos(0, 998), L"\r\n");
  EXPECT_EQ(f.view->canvas().text_zone().left, 40);
  EXPECT_EQ(f.view->canvas().wrap_width(), 400 - 40 - 3);
  EXPECT_EQ(f.view->wraps()[0][1], 357u / 8);  // wrapped again at the new width
  EXPECT_TRUE(f.surface.whole_invalidated());
}

// A macro of many replacements: rows follow every one, but the bars and the
// picture are updated once, when the macro ends.
TEST(EditsAndTheTop, AMacroRepaintsOnceWhenItEnds) {
  for (int wrap_type : {kNoWrap, 3}) {
    SCOPED_TRACE(wrap_type);
    ViewFixture f(numbered_lines(1000, L"cat and cat"), wrap_type, 400, 300, true);
    f.view->scroll_rows(500, false);
    f.surface.clear();
    int scroll_infos_before = f.surface.scroll_infos;
    scrivel::doc::MacroCommand all;
    for (uint32_t line = 1000; line-- > 0;) {
      all.add(
          std::make_unique<scrivel::doc::Replace>(DPos(8, line), DPos(11, line), L"dog\r\nx", 6));
      all.add(std::make_unique<scrivel::doc::Replace>(DPos(0, line), DPos(3, line), L"a", 1));
    }
    f.doc.execute(all);
    EXPECT_EQ(f.doc.line_count(), 2000u);
    EXPECT_EQ(f.surface.invalidated.size(), 1u);
    EXPECT_TRUE(f.surface.whole_invalidated());
    EXPECT_EQ(f.surface.scroll_infos - scroll_infos_before, 2);  // both bars, once
    EXPECT_TRUE(f.surface.scrolls.empty());
    // The same rows, width and line-number area as a view made afterwards.
    ViewFixture fresh(L"", wrap_type, 400, 300, true);
    fresh.insert(DPos(0, 0), view_test::all_text(f.doc));
    ASSERT_EQ(fresh.view->row_count(), f.view->row_count());
    EXPECT_EQ(fresh.view->text_width(), f.view->text_width());
    EXPECT_EQ(fresh.view->canvas().text_zone().left, f.view->canvas().text_zone().left);
    for (uint32_t i = 0; i < 2000; i += 97)
      EXPECT_EQ(view_test::wline(*fresh.view, i), view_test::wline(*f.view, i));
    EXPECT_EQ(static_cast<uint32_t>(f.view->vscroll().nPos),
              f.view->row_of_line(f.view->top_line()) + f.view->top_row());
  }
}
