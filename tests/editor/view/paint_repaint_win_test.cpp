// Partial repaints and the positions runs are drawn at: a repaint of part of
// the window draws exactly what a full one draws there and nothing outside,
// a surrogate pair cut by the rectangle's edge is drawn whole, and every unit
// is drawn at the x the layout (and so the caret) gives it.
#include "paint_bench.h"

#include <gtest/gtest.h>

using namespace paint_test;

namespace {

// Keywords, a comment, marks, a surrogate pair, a wrapped line and a tab.
const wchar_t kMixedText[] =
    L"int x; /* int */ y\r\n"
    L"\tab\xD835\xDC00\xD835\xDC01 cd\r\n"
    L"a line long enough to be wrapped over rows\r\n"
    L"\r\n"
    L"return";

// Paints all of bench, then only rc on an unpainted bitmap, and checks that
// rc matches the full paint and that nothing outside it was touched.
void expect_repaint_matches(PaintBench& bench, const RECT& rc, const PaintSelection& selection) {
  bench.clear();
  bench.paint_all(selection);
  const std::vector<COLORREF> full = bench.pixels();
  bench.clear();
  bench.paint(rc, selection);
  int wrong_inside = 0, touched_outside = 0;
  for (int y = 0; y < PaintBench::kHeight; ++y) {
    for (int x = 0; x < PaintBench::kWidth; ++x) {
      const bool inside = x >= rc.left && x < rc.right && y >= rc.top && y < rc.bottom;
      const COLORREF c = bench.at(x, y);
      if (inside) wrong_inside += c != full[y * PaintBench::kWidth + x];
      if (!inside) touched_outside += c != kUnpainted;
    }
  }
  EXPECT_EQ(wrong_inside, 0);
  EXPECT_EQ(touched_outside, 0);
}

}  // namespace

TEST(PaintRepaint, APartialRepaintDrawsWhatTheFullOneDrawsAndOnlyInsideItsRectangle) {
  PaintBench bench(kMixedText, paint_config(true), 20, true);
  const PaintSelection selection = bench.selection(0, 3, 2, 9);
  const int left = bench.zone().left;
  const int h = bench.h();
  const RECT word = bench.cells(0, 7, 9);  // across "/* int */"
  const RECT cases[] = {
      {word.left + 3, 0, word.right - 3, h / 2},      // inside one row
      {left / 2, h / 2, left + 50, 4 * h + 3},        // numbers and text
      {1, h, left - 1, 3 * h},                        // numbers only
      {left + 5, 5 * h, PaintBench::kWidth, 10 * h},  // the last rows and below
      {left + 7, 0, left + 8, PaintBench::kHeight},   // one column
      {left + 9, h, left + 9, 3 * h},                 // empty: nothing is touched
      {left + 9, 3 * h, left + 2, h},                 // turned inside out: likewise
  };
  for (const RECT& rc : cases) {
    SCOPED_TRACE(testing::Message()
                 << rc.left << "," << rc.top << "," << rc.right << "," << rc.bottom);
    expect_repaint_matches(bench, rc, selection);
  }
}

TEST(PaintRepaint, AScrolledViewRepaintsAsItIsShown) {
  std::wstring text = kMixedText;
  text += L"\r\n" + std::wstring(60, L'w') + L" int";
  PaintBench bench(text, paint_config(true), scrivel::view::kNoWrap, true);
  bench.view().scroll_view(40, 0, false);
  bench.view().scroll_rows(1, false);
  ASSERT_EQ(bench.view().hscroll().nPos, 40);
  ASSERT_EQ(bench.view().top_line(), 1u);
  const RECT rc = {bench.zone().left - 3, 0, bench.zone().left + 120, 2 * bench.h()};
  expect_repaint_matches(bench, rc, bench.selection(1, 1, 2, 3));

  // The run of w's starts left of the window and is entered at its first
  // visible unit: its letters still sit in their cells.
  bench.paint_all();
  const RECT w10 = bench.cells(5, 10, 1);
  const RECT w20 = bench.cells(5, 20, 1);
  ASSERT_GE(w10.left, bench.zone().left);
  EXPECT_TRUE(bench.any(w10, kText));
  EXPECT_TRUE(bench.same(w10, w20.left, w20.top));
}

// The right edge of the rectangle cuts a surrogate pair's cell: the pair is
// drawn whole (its second half too), as in a full paint.
TEST(PaintRepaint, APairCutByTheRightEdgeIsDrawnWhole) {
  PaintBench bench(
      L"ab\xD835\xDC00"
      L"cd");
  const RECT pair = bench.cells(0, 2, 2);
  ASSERT_GT(pair.right - pair.left, 4);
  for (int cut : {1, 2, 3}) {
    SCOPED_TRACE(cut);
    const int right = pair.left + (pair.right - pair.left) * cut / 4;
    expect_repaint_matches(bench, RECT{0, 0, right, bench.h()}, PaintSelection());
  }
}

struct PlaceCase {
  const char* what;
  uint32_t column;     // a unit of line 0 ...
  uint32_t reference;  // ... drawn as the same unit alone at the start of this line
};

// Line 0 is one run: an ideograph that the layout's font lacks (its width
// is its fallback font's, so it differs from what GDI would advance in the
// layout's font) and two letters. Each unit must be drawn in its own cell,
// the one the caret and the selection use.
TEST(PaintRepaint, UnitsAreDrawnAtTheXTheLayoutGivesThem) {
  PaintBench bench(L"\x4E00\x0416\x00E9\r\n\x0416\r\n\x00E9");
  bench.paint_all();
  HDC dc = bench.dc();
  SIZE natural;
  ASSERT_TRUE(GetTextExtentPoint32W(dc, L"\x4E00", 1, &natural));
  ASSERT_NE(bench.cells(0, 0, 1).right - bench.cells(0, 0, 1).left, natural.cx)
      << "the ideograph's fallback width should differ from its advance in the layout's font";
  const PlaceCase cases[] = {
      {"first letter", 1, 1},
      {"second letter", 2, 2},
  };
  for (const PlaceCase& c : cases) {
    SCOPED_TRACE(c.what);
    const RECT cell = bench.cells(0, c.column, 1);
    const RECT alone = bench.cells(c.reference, 0, 1);
    ASSERT_EQ(cell.right - cell.left, alone.right - alone.left);
    EXPECT_TRUE(bench.any(cell, kText));
    EXPECT_TRUE(bench.same(cell, alone.left, alone.top));
  }
}

// The paint narrows the clip while it draws; afterwards the DC has the clip
// it had before: none, or the caller's own.
TEST(PaintRepaint, TheClipRegionIsLeftAsItWasFound) {
  PaintBench bench(kMixedText, paint_config(true), scrivel::view::kNoWrap, true);
  const int left = bench.zone().left;
  const RECT across = {left / 2, 0, left + 30, 3 * bench.h()};  // numbers and text
  zevo::AutoDeleteRegion probe(CreateRectRgn(0, 0, 0, 0));
  bench.paint(across);
  EXPECT_EQ(GetClipRgn(bench.dc(), probe.get()), 0);

  IntersectClipRect(bench.dc(), 5, 5, 200, 100);
  bench.paint(across);
  ASSERT_EQ(GetClipRgn(bench.dc(), probe.get()), 1);
  RECT box;
  GetRgnBox(probe.get(), &box);
  EXPECT_EQ(box.left, 5);
  EXPECT_EQ(box.top, 5);
  EXPECT_EQ(box.right, 200);
  EXPECT_EQ(box.bottom, 100);
  SelectClipRgn(bench.dc(), nullptr);
}
