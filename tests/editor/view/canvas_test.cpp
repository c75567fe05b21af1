// The measuring rules and the canvas geometry: tab stops, the line-number
// area, the wrap width of the three modes, and layout values that would
// overflow or divide by zero.
#include "editor/view/canvas.h"

#include "fixed_widths.h"

#include <gtest/gtest.h>

#include <climits>

using scrivel::VConfig;
using scrivel::view::Canvas;
using scrivel::view::kNoWrap;
using scrivel::view::kWrapAtEdge;
using scrivel::view::TextMetrics;
using view_test::FixedMetrics;
using view_test::FixedPainterFactory;

namespace {

VConfig config_with_tabs(int tab_step) {
  VConfig c = VConfig::built_in(96);
  c.tab_step = tab_step;
  return c;
}

}  // namespace

TEST(TextMetrics, TabStopsSkipAStopFourPixelsAwayOrLess) {
  FixedMetrics m(4);  // T = 32
  struct {
    int x, stop;
  } cases[] = {{0, 32}, {8, 32}, {27, 32}, {28, 64}, {31, 64}, {32, 64}, {60, 96}};
  for (auto c : cases)
    EXPECT_EQ(m.next_tab_stop(c.x), c.stop) << "x " << c.x;
}

TEST(TextMetrics, TabStepsOfZeroOrLessAreOneLetterAndHugeOnesAreCapped) {
  struct {
    int tab_step, tab_width;
  } cases[] = {{0, 8}, {-5, 8}, {1, 8}, {8, 64}, {INT_MAX, TextMetrics::kMaxStopWidth}};
  for (auto c : cases) {
    FixedMetrics m(c.tab_step);
    EXPECT_EQ(m.tab_width(), c.tab_width) << "tab_step " << c.tab_step;
    EXPECT_GT(m.next_tab_stop(INT_MAX - 10), 0) << "no overflow, tab_step " << c.tab_step;
  }
}

TEST(TextMetrics, UnitsAreMeasuredOnceAndPairsEveryTimeOnTheHighSurrogate) {
  FixedMetrics m(4);
  const wchar_t text[] = {0x4E00, 0xD83D, 0xDE00, 0xD83D, 0x007F, 0};
  EXPECT_EQ(m.widths()[0x4E00], -1);
  EXPECT_EQ(m.char_width(text), 16);
  EXPECT_EQ(m.widths()[0x4E00], 16);      // cached
  EXPECT_EQ(m.char_width(text + 1), 16);  // the pair
  EXPECT_EQ(m.char_width(text + 2), 0);   // its low surrogate
  EXPECT_EQ(m.char_width(text + 3), 8);   // a lone high surrogate
  EXPECT_EQ(m.widths()[0xD83D], -1);      // never cached
  EXPECT_EQ(m.digit_width(), 8);
}

TEST(Canvas, LineNumberAreaFollowsTheDigitsOfTheLineCount) {
  FixedPainterFactory f;
  Canvas c(f, config_with_tabs(4), 400, 300);
  c.on_config_change(kNoWrap, true);
  EXPECT_EQ(c.text_zone().left, (3 + 1) * 8);
  EXPECT_FALSE(c.on_lines_changed(999));
  EXPECT_TRUE(c.on_lines_changed(1000));
  EXPECT_EQ(c.text_zone().left, (4 + 1) * 8);
  EXPECT_FALSE(c.on_lines_changed(9999));
  struct {
    uint32_t lines;
    int digits;
  } cases[] = {{0, 3},      {999, 3},       {1000, 4},        {99999, 5},
               {100000, 6}, {999999999, 9}, {1000000000, 10}, {0xFFFFFFFF, 10}};
  for (auto k : cases)
    EXPECT_EQ(Canvas::digits_for(k.lines), k.digits) << k.lines;
}

TEST(Canvas, ANarrowWindowShowsNoLineNumbersAndStillWraps) {
  FixedPainterFactory f;
  Canvas c(f, config_with_tabs(4), 400, 300);
  c.on_config_change(kWrapAtEdge, true);
  EXPECT_EQ(c.text_zone().left, 32);
  EXPECT_EQ(c.wrap_width(), 400 - 32 - 3);
  // 32 + one 'x' is not below 40: no line-number area.
  EXPECT_TRUE(c.on_view_resize(40, 300));
  EXPECT_EQ(c.text_zone().left, 0);
  EXPECT_EQ(c.wrap_width(), 40 - 3);
  // Narrower than anything: one letter per row, never "no wrap".
  for (int width : {3, 1, 0}) {
    EXPECT_TRUE(c.on_view_resize(width, 300));
    EXPECT_EQ(c.wrap_width(), 8) << "client width " << width;
  }
}

TEST(Canvas, WrapWidthOfTheThreeModes) {
  FixedPainterFactory f;
  Canvas c(f, config_with_tabs(4), 500, 300);
  EXPECT_EQ(c.wrap_width(), -1);
  c.on_config_change(kWrapAtEdge, false);
  EXPECT_EQ(c.wrap_width(), 497);
  EXPECT_TRUE(c.on_view_resize(600, 300));
  EXPECT_EQ(c.wrap_width(), 597);
  c.on_config_change(10, false);
  EXPECT_EQ(c.wrap_width(), 80);
  EXPECT_FALSE(c.on_view_resize(700, 300));  // wrapping at letters ignores the edge
  EXPECT_EQ(c.wrap_width(), 80);
  c.on_config_change(INT_MAX, false);  // from a layout file: no overflow
  EXPECT_GT(c.wrap_width(), 1000000);
  c.on_config_change(kNoWrap, false);
  EXPECT_EQ(c.wrap_width(), -1);
}

TEST(Canvas, AFontChangeMeasuresWithTheNewPainter) {
  FixedPainterFactory f;
  Canvas c(f, config_with_tabs(4), 500, 300);
  c.on_config_change(20, true);
  EXPECT_EQ(c.painter().tab_width(), 32);
  c.on_font_change(config_with_tabs(2));
  EXPECT_EQ(c.painter().tab_width(), 16);
  EXPECT_EQ(c.wrap_width(), 160);
  EXPECT_EQ(c.text_zone().left, 32);
}
