// Rows broken between words painted into a bitmap: a selection over them
// stops at each row's own end, and the line numbers stand on each line's
// first row only. The rows are taken from the layout.
#include "paint_bench.h"

#include <gtest/gtest.h>

#include <string>

using namespace paint_test;

namespace {

// "xx xxx " | "xxxx " | "xx" at 6 letters of the font's x, and a next line.
const std::wstring kLine = L"xx xxx xxxx xx";

void break_words(PaintBench& bench) {
  bench.view().set_break_words(true);
  bench.view().relayout();
}

}  // namespace

TEST(PaintWordWrap, ASelectionStopsAtEachRowsEnd) {
  PaintBench bench(kLine + L"\r\nnext", paint_config(false), 6);
  break_words(bench);
  const scrivel::view::WLine& rows = bench.view().wraps()[0];
  ASSERT_EQ(rows.rows(), 3u);
  ASSERT_EQ(rows.row_end(0), 7u);  // after "xx xxx "
  ASSERT_EQ(rows.row_end(1), 12u);
  const uint32_t from = 1;
  bench.paint_all(bench.selection(0, from, 1, 2));
  expect_rows_selected_to_their_ends(bench, kLine, from);
  const int h = bench.h();
  // The next line's selected start, on the fourth row.
  const RECT next = bench.cells(1, 0, 2);
  EXPECT_EQ(next.top, 3 * h);
  EXPECT_EQ(bench.count(next, kBack), 0);
  EXPECT_TRUE(bench.any(next, highlight()));
}

TEST(PaintWordWrap, LineNumbersStandOnTheFirstRowOfEachLine) {
  PaintBench bench(kLine + L"\r\nnext", paint_config(false), 6, true);
  break_words(bench);
  ASSERT_EQ(bench.view().rows(0), 3u);
  bench.paint_all();
  const int left = bench.zone().left;
  const int h = bench.h();
  const int next_top = bench.y_of(bench.vpos(1, 0));
  EXPECT_EQ(next_top, 3 * h);
  EXPECT_TRUE(bench.any(RECT{0, 0, left, h}, kNumbers));
  EXPECT_FALSE(bench.any(RECT{0, h, left, 3 * h}, kNumbers));
  EXPECT_TRUE(bench.any(RECT{0, next_top, left, next_top + h}, kNumbers));
}
