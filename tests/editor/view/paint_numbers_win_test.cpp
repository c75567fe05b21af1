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

// Whether cell (one digit width, one row) shows digit as the painter draws
// it: the digit is drawn alone into a spare place at the bitmap's bottom
// right, below the document, and the two are compared.
bool shows_digit(PaintBench& bench, const RECT& cell, wchar_t digit) {
  const RECT spare = {PaintBench::kWidth - (cell.right - cell.left),
                      PaintBench::kHeight - bench.h(), PaintBench::kWidth, PaintBench::kHeight};
  FillRect(bench.dc(), &spare, bench.painter().brush());
  SetTextColor(bench.dc(), kNumbers);
  TextOutW(bench.dc(), spare.left, spare.top, &digit, 1);
  GdiFlush();
  const bool same = bench.same(cell, spare.left, spare.top);
  FillRect(bench.dc(), &spare, bench.painter().brush());
  GdiFlush();
  return same;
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
    const std::wstring number = std::to_wstring(line + 1);
    EXPECT_TRUE(shows_digit(bench, units, number.back()));
    if (number.size() == 2) {
      EXPECT_TRUE(shows_digit(bench, tens, number[0]));
    } else {
      EXPECT_FALSE(bench.any(tens, kNumbers));
    }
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
  EXPECT_TRUE(shows_digit(bench, RECT{left - 2 * dw, 0, left - dw, bench.h()}, L'3'));
  EXPECT_FALSE(shows_digit(bench, RECT{left - 2 * dw, 0, left - dw, bench.h()}, L'8'));
  EXPECT_TRUE(
      shows_digit(bench, RECT{left - 2 * dw, 7 * bench.h(), left - dw, 8 * bench.h()}, L'0'));
  EXPECT_TRUE(
      shows_digit(bench, RECT{left - 3 * dw, 7 * bench.h(), left - 2 * dw, 8 * bench.h()}, L'1'));
}
