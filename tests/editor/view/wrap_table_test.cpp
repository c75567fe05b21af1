// The wrap records and their row arrays: rows added one by one and cut back
// keep their ends across every change of array (inline, pooled, heap).
#include "editor/view/wrap_table.h"

#include <gtest/gtest.h>

using scrivel::view::WLine;
using scrivel::view::WrapTable;

namespace {

void expect_rows(const WLine& w, unsigned rows, uint32_t step) {
  ASSERT_EQ(w.rows(), rows);
  ASSERT_EQ(w.size(), rows + 1);
  for (unsigned k = 0; k < rows; ++k)
    ASSERT_EQ(w.row_end(k), (k + 1) * step) << "row " << k;
}

}  // namespace

TEST(WrapTable, RowsSurviveGrowingAndCuttingThroughEveryArraySize) {
  WrapTable table;
  WLine& w = table.insert_at(0);
  w.set_width(1234);
  for (unsigned n = 1; n <= 300; ++n) {
    table.add_row(w, n * 3);
    expect_rows(w, n, 3);
    if (HasFatalFailure()) return;
  }
  for (unsigned n : {299u, 200u, 64u, 63u, 7u, 5u, 3u, 2u, 1u, 0u}) {
    table.cut_rows(w, n);
    expect_rows(w, n, 3);
    if (HasFatalFailure()) return;
    // ... and growing again from there.
    table.add_row(w, (n + 1) * 3);
    expect_rows(w, n + 1, 3);
    table.cut_rows(w, n);
  }
  EXPECT_EQ(w.width(), 1234u);
}

TEST(WrapTable, RecordsInsertAndRemoveInOrder) {
  WrapTable table(4);
  for (unsigned i = 0; i < 1000; ++i) {
    WLine& w = table.insert_at(i / 2);  // keeps the gap moving
    w.set_width(i);
    for (unsigned k = 0; k < i % 7; ++k)
      table.add_row(w, k + 1);
  }
  ASSERT_EQ(table.size(), 1000u);
  table.remove_at(100, 800);
  ASSERT_EQ(table.size(), 200u);
  for (unsigned i = 0; i < 200; ++i) {
    const WLine& w = table[i];
    EXPECT_EQ(w.rows(), w.width() % 7) << i;
    for (unsigned k = 0; k < w.rows(); ++k)
      EXPECT_EQ(w.row_end(k), k + 1);
  }
  EXPECT_EQ(WLine::capacity_for(2), 2u);
  EXPECT_EQ(WLine::capacity_for(5), 6u);
  EXPECT_EQ(WLine::capacity_for(13), 16u);
  EXPECT_EQ(WLine::capacity_for(65), 96u);
}
