// The line-number area painted into a bitmap: one number per line on its
// first row, right-aligned two digit widths left of the text zone, and the
// separator line.
#include "paint_bench.h"

#include <gtest/gtest.h>

using namespace paint_test;

namespace {

// Line 1 wraps into three rows at five letters; lines 2 to 11 are short, so
// the last numbers have two digits.
std::wstring numbered_text() {
  std::wstring text = L"ab\r\nabcdefghijkl";
  for (int i = 0; i < 10; ++i)
    text += L"\r\nc";
  return text;
}

}  // namespace

TEST(PaintLineNumbers, EachLineIsNumberedOnceRightAlignedBeforeTheSeparator) {
  PaintBench bench(numbered_text(), paint_config(false), 5, true);
  ASSERT_EQ(bench.view().rows(1), 3u);
  bench.paint_all();
  const int dw = bench.painter().digit_width();
  const int left = bench.zone().left;
  ASSERT_GT(left, 3 * dw);
  for (uint32_t line = 0; line < 12; ++line) {
    SCOPED_TRACE(line);
    const int y = bench.y_of(bench.vpos(line, 0));
    const RECT units = {left - 2 * dw, y, left - dw, y + bench.h()};
    const RECT tens = {left - 3 * dw, y, left - 2 * dw, y + bench.h()};
    EXPECT_TRUE(bench.any(units, kNumbers));
    EXPECT_EQ(bench.any(tens, kNumbers), line + 1 >= 10);
    EXPECT_FALSE(bench.any(RECT{0, y, left - 3 * dw, y + bench.h()}, kNumbers));
  }
  // The wrapped line's second and third rows carry no number.
  const int y1 = bench.y_of(bench.vpos(1, 0));
  EXPECT_FALSE(bench.any(RECT{0, y1 + bench.h(), left, y1 + 3 * bench.h()}, kNumbers));
  // The separator runs down to the last row; the area below is background.
  const int separator = left - dw / 2;
  const int doc_bottom = static_cast<int>(bench.view().row_count()) * bench.h();
  ASSERT_LT(doc_bottom, PaintBench::kHeight);
  EXPECT_TRUE(bench.all(RECT{separator, 0, separator + 1, doc_bottom}, kMarks));
  EXPECT_TRUE(bench.all(RECT{0, doc_bottom, left, PaintBench::kHeight}, kBack));
}

TEST(PaintLineNumbers, ScrolledDownTheTopLineKeepsItsOwnNumber) {
  PaintBench bench(numbered_text(), paint_config(false), 5, true);
  bench.view().scroll_rows(4, false);  // line 2 ("c", number 3) at the top
  ASSERT_EQ(bench.view().top_line(), 2u);
  bench.paint_all();
  const int dw = bench.painter().digit_width();
  const int left = bench.zone().left;
  // The top row shows 3 in its units cell: the same pixels as the number 3
  // drawn alone with the painter.
  RECT units = {left - 2 * dw, 0, left - dw, bench.h()};
  EXPECT_TRUE(bench.any(units, kNumbers));
  const int y_free = static_cast<int>(bench.view().row_count() - 4) * bench.h();
  ASSERT_LT(y_free + bench.h(), PaintBench::kHeight);
  SetTextColor(bench.dc(), kNumbers);
  TextOutW(bench.dc(), units.left, y_free, L"3", 1);
  GdiFlush();
  EXPECT_TRUE(bench.same(units, units.left, y_free));
}
