// The text zone painted into a bitmap: the colours of the keyword colouring,
// the marks, the background and the selection in the system's highlight
// colours.
#include "paint_bench.h"

#include "tests/support/address_space_hog.h"

#include <gtest/gtest.h>

#include <string>

using namespace paint_test;

namespace {

struct ColourCase {
  uint32_t line, column, length;
  COLORREF shown, absent;
};

}  // namespace

TEST(PaintText, EachTokenIsDrawnInTheColourOfItsAttributes) {
  PaintBench bench(L"int HIM; /* int WOW */ return\r\n/* open\r\nint still */ int");
  bench.paint_all();
  const ColourCase cases[] = {
      {0, 0, 3, kKeyword, kText},      // "int"
      {0, 4, 3, kText, kKeyword},      // "HIM"
      {0, 9, 2, kComment, kText},      // "/*"
      {0, 12, 3, kComment, kKeyword},  // "int" inside the comment
      {0, 16, 3, kComment, kText},     // "WOW"
      {0, 23, 6, kKeyword, kComment},  // "return" after the comment
      {1, 3, 4, kComment, kText},      // "open": a comment running on
      {2, 0, 3, kComment, kKeyword},   // "int" in the comment begun a line above
      {2, 10, 2, kComment, kText},     // "*/"
      {2, 13, 3, kKeyword, kComment},  // "int" after it
  };
  for (const ColourCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.line << ":" << c.column);
    RECT cell = bench.cells(c.line, c.column, c.length);
    EXPECT_TRUE(bench.any(cell, c.shown));
    EXPECT_FALSE(bench.any(cell, c.absent));
  }
  // After the line's end, with the marks off: background up to the edge.
  RECT rest = bench.cells(0, 29, 0);
  rest.right = bench.zone().right;
  EXPECT_TRUE(bench.all(rest, kBack));
}

// Rows after the first start inside a token: they take its colour too.
TEST(PaintText, ContinuationRowsOfAWrappedTokenKeepItsColour) {
  const std::wstring line = L"// abcdefghijklmnop";
  PaintBench bench(line, paint_config(false), 5);
  const scrivel::view::WLine& rows = bench.view().wraps()[0];
  ASSERT_GE(rows.rows(), 3u);
  bench.paint_all();
  for (unsigned k = 0; k < rows.rows(); ++k) {
    SCOPED_TRACE(k);
    const uint32_t a = rows.row_start(k);
    const int width = bench.view().measure(line.data() + a, rows.row_end(k) - a);
    const int top = static_cast<int>(k) * bench.h();
    const RECT row = {bench.zone().left, top, bench.zone().left + width, top + bench.h()};
    EXPECT_TRUE(bench.any(row, kComment));
    EXPECT_FALSE(bench.any(row, kText));
  }
}

// A line whose attribute bytes cannot be had when it is first painted is
// drawn in the text colour that time, its tab advancing as in any line; the
// next paint colours it. The line of 4 M units wants 4 MB of bytes, and the
// address space left is about 1 MB.
TEST(PaintText, ALineWithoutMemoryForItsColoursIsDrawnInTheTextColour) {
  PaintBench bench(L"int\tx" + std::wstring(4u << 20, L'q'));
  {
    lumora_test::AddressSpaceHog hog(1u << 20);
    bench.paint_all();
  }
  const RECT keyword = bench.cells(0, 0, 3);
  EXPECT_TRUE(bench.any(keyword, kText));
  EXPECT_FALSE(bench.any(keyword, kKeyword));
  EXPECT_TRUE(bench.any(bench.cells(0, 4, 1), kText));  // the x after the tab
  bench.clear();
  bench.paint_all();
  EXPECT_TRUE(bench.any(keyword, kKeyword));
  EXPECT_FALSE(bench.any(keyword, kText));
}

TEST(PaintText, BelowTheDocumentIsBackgroundAndNothingIsLeftUnpainted) {
  PaintBench bench(L"one\r\ntwo");
  bench.paint_all();
  EXPECT_EQ(bench.count(RECT{0, 0, PaintBench::kWidth, PaintBench::kHeight}, kUnpainted), 0);
  RECT below = {0, 2 * bench.h(), PaintBench::kWidth, PaintBench::kHeight};
  EXPECT_TRUE(bench.all(below, kBack));
}

struct MarkCase {
  const char* what;
  uint32_t line, column, length;  // the cells the mark is drawn in
  int flag;
};

// Line 0: a tab, a space and an ideographic space between letters; line 1
// empty; line 2 the last.
TEST(PaintText, MarksAreDrawnOnlyWhileSwitchedOn) {
  const std::wstring text =
      L"A\t\tB C\x3000"
      L"D\r\n\r\nZ";
  const MarkCase cases[] = {
      {"tab", 0, 1, 1, scrivel::kShowTab},
      {"second tab", 0, 2, 1, scrivel::kShowTab},
      {"space", 0, 4, 1, scrivel::kShowSpace},
      {"wide space", 0, 6, 1, scrivel::kShowWideSpace},
  };
  for (bool on : {true, false}) {
    PaintBench bench(text, paint_config(on));
    bench.paint_all();
    const int slash = bench.painter().widths()[L'/'];
    for (const MarkCase& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (on ? " on" : " off"));
      RECT cell = bench.cells(c.line, c.column, c.length);
      EXPECT_EQ(bench.any(cell, kMarks), on);
      if (!on) {
        EXPECT_TRUE(bench.all(cell, kBack));
      }
    }
    // "/" after line 0 and at the left edge of the empty line 1; "[EOF]"
    // after the last line, which has no "/".
    RECT end0 = bench.cells(0, 8, 0);
    end0.right = end0.left + slash;
    RECT end1 = bench.cells(1, 0, 0);
    end1.right = end1.left + slash;
    RECT eof = bench.cells(2, 1, 0);
    SIZE eof_size;
    GetTextExtentPoint32W(bench.dc(), L"[EOF]", 5, &eof_size);
    eof.right = eof.left + eof_size.cx;
    EXPECT_EQ(end1.left, bench.zone().left);
    EXPECT_EQ(bench.any(end0, kMarks), on) << (on ? "on" : "off");
    EXPECT_EQ(bench.any(end1, kMarks), on) << (on ? "on" : "off");
    EXPECT_EQ(bench.any(eof, kMarks), on) << (on ? "on" : "off");
    RECT after_eof = eof;
    after_eof.left = eof.right;
    after_eof.right = bench.zone().right;
    EXPECT_TRUE(bench.all(after_eof, kBack));
  }
}

TEST(PaintText, OnlyLineEndOrOnlyEofWhenOnlyThatFlagIsOn) {
  for (int flag : {scrivel::kShowEof, scrivel::kShowLineEnd}) {
    VConfig config = paint_config(false);
    config.marks[flag] = true;
    PaintBench bench(L"ab\r\ncd", config);
    bench.paint_all();
    RECT end0 = bench.cells(0, 2, 0);
    end0.right = bench.zone().right;
    RECT end1 = bench.cells(1, 2, 0);
    end1.right = bench.zone().right;
    EXPECT_EQ(bench.any(end0, kMarks), flag == scrivel::kShowLineEnd);
    EXPECT_EQ(bench.any(end1, kMarks), flag == scrivel::kShowEof);
  }
}

TEST(PaintText, AnEmptyDocumentShowsEofAtTheStartOfTheFirstRow) {
  PaintBench bench(L"", paint_config(true));
  bench.paint_all();
  const int x_width = bench.painter().x_width();
  EXPECT_TRUE(bench.any(RECT{0, 0, 4 * x_width, bench.h()}, kMarks));
  EXPECT_TRUE(bench.all(RECT{0, bench.h(), PaintBench::kWidth, PaintBench::kHeight}, kBack));
}

// The space mark grows with the rows: its strokes one pixel thick and its
// height 4 pixels at the font of 96 DPI, both doubled when the rows are half
// as tall again (144 DPI, or a zoom), so that the mark keeps its look.
// Counted as the pixel rows of the space's cell that hold the mark's colour.
TEST(PaintText, TheSpaceMarkGrowsWithTheRows) {
  int mark_rows[2] = {}, units[2] = {};
  for (int big = 0; big < 2; ++big) {
    VConfig config = paint_config(true);
    if (big) config.font.lfHeight = config.font.lfHeight * 3 / 2;
    PaintBench bench(L"A B", config);
    bench.paint_all();
    units[big] = static_cast<const scrivel::view::Painter&>(bench.painter()).mark_unit();
    const RECT cell = bench.cells(0, 1, 1);
    for (int y = cell.top; y < cell.bottom; ++y)
      if (bench.any(RECT{cell.left, y, cell.right, y + 1}, kMarks)) ++mark_rows[big];
  }
  EXPECT_EQ(units[0], 1);
  EXPECT_EQ(units[1], 2);
  EXPECT_GT(mark_rows[0], 0);
  EXPECT_GE(mark_rows[1], 2 * mark_rows[0]);
}

TEST(PaintText, ASelectionInOneRowShowsExactlyTheTextBetweenItsEndsInHighlightColours) {
  ASSERT_NE(highlight(), kBack);
  ASSERT_NE(highlight_text(), kText);
  PaintBench bench(L"HHHHHHHH");
  bench.paint_all(bench.selection(0, 2, 0, 5));
  const RECT inside = bench.cells(0, 2, 3);  // the row's full height
  EXPECT_EQ(bench.count(inside, kBack), 0);
  EXPECT_EQ(bench.count(inside, kText), 0) << "the token colour inside the selection";
  EXPECT_TRUE(bench.any(inside, highlight()));
  EXPECT_TRUE(bench.any(inside, highlight_text()));
  RECT last_pixel_row = inside;
  last_pixel_row.top = last_pixel_row.bottom - 1;
  EXPECT_TRUE(bench.all(last_pixel_row, highlight())) << "a gap between selected rows";
  const RECT outside[] = {bench.cells(0, 0, 2), bench.cells(0, 5, 3)};
  for (const RECT& r : outside) {
    EXPECT_TRUE(bench.any(r, kText));
    EXPECT_FALSE(bench.any(r, highlight()));
    EXPECT_FALSE(bench.any(r, highlight_text()));
  }
}

TEST(PaintText, AMultiRowSelectionCoversEachRowsTextAndItsLineBreak) {
  PaintBench bench(L"AAAA\r\nBB\r\n\r\nCCCC");
  bench.paint_all(bench.selection(0, 1, 3, 2));
  const int slash = bench.painter().widths()[L'/'];
  struct Row {
    uint32_t line, from, to;  // selected columns of the line
    bool line_break;          // and its break, one '/' wide
  };
  const Row rows[] = {{0, 1, 4, true}, {1, 0, 2, true}, {2, 0, 0, true}, {3, 0, 2, false}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.line);
    RECT selected = bench.cells(r.line, r.from, r.to - r.from);
    if (r.line_break) selected.right += slash;
    EXPECT_EQ(bench.count(selected, kBack), 0);
    EXPECT_TRUE(bench.any(selected, highlight()));
    RECT after = selected;
    after.left = selected.right;
    after.right = bench.zone().right;
    EXPECT_FALSE(bench.any(after, highlight()));
    EXPECT_TRUE(bench.any(after, kBack));
    if (r.from > 0) {
      RECT before = bench.cells(r.line, 0, r.from);
      EXPECT_FALSE(bench.any(before, highlight()));
    }
  }
}

// A wrapped line: its rows are selected up to their own text ends, and only
// its last row gets the line-break box. The rows are taken from the layout.
TEST(PaintText, ASelectionOverAWrappedLineStopsAtEachRowsEnd) {
  const std::wstring line = L"abcdefghijkl";
  PaintBench bench(line + L"\r\nnext", paint_config(false), 5);
  const scrivel::view::WLine& rows = bench.view().wraps()[0];
  ASSERT_GE(rows.rows(), 3u);
  const uint32_t from = 2;  // inside the first row
  ASSERT_LT(from, rows.row_end(0));
  bench.paint_all(bench.selection(0, from, 1, 2));
  expect_rows_selected_to_their_ends(bench, line, from);
}
