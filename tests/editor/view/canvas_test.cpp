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

TEST(TextMetrics, UnitsAreMeasuredOnceAndPairsOnceByCodePoint) {
  FixedMetrics m(4);
  const wchar_t text[] = {0x4E00, 0xD83D, 0xDE00, 0xD83D, 0x007F, 0xD83D, 0xDE01, 0};
  EXPECT_EQ(m.widths()[0x4E00], -1);
  EXPECT_EQ(m.char_width(text), 16);
  EXPECT_EQ(m.widths()[0x4E00], 16);      // cached
  EXPECT_EQ(m.char_width(text + 1), 16);  // the pair
  EXPECT_EQ(m.char_width(text + 2), 0);   // its low surrogate
  EXPECT_EQ(m.char_width(text + 3), 8);   // a lone high surrogate
  EXPECT_EQ(m.widths()[0xD83D], -1);      // a pair is not kept on its high unit
  EXPECT_EQ(m.measurer().pair_calls, 1);
  EXPECT_EQ(m.char_width(text + 5), 16);  // another pair on the same high unit
  EXPECT_EQ(m.measurer().pair_calls, 2);
  const int units = m.measurer().unit_calls;
  for (int i = 0; i < 3; ++i) {
    for (int at : {0, 1, 3, 5})
      m.char_width(text + at);
  }
  EXPECT_EQ(m.measurer().pair_calls, 2);
  EXPECT_EQ(m.measurer().unit_calls, units);
  EXPECT_EQ(m.digit_width(), 8);
}

// Each unit and pair has the slot its measurer says draws it, measured and
// cached together with its width, whichever is asked first.
TEST(TextMetrics, FontSlotsComeWithTheWidths) {
  using view_test::kHangulSlot;
  using view_test::kHangulWidth;
  using view_test::kPictographSlot;
  using view_test::kPictographWidth;
  struct {
    const wchar_t* text;
    int width;
    uint8_t slot;
  } cases[] = {
      {L"a", 8, 0},
      {L"\x4E00", 16, 0},
      {L"\xAC00", kHangulWidth, kHangulSlot},
      {L"\xD7A3", kHangulWidth, kHangulSlot},
      {L"\xD83C\xDF00", kPictographWidth, kPictographSlot},  // U+1F300
      {L"\xD83D\xDE00", 16, 0},                              // U+1F600
      {L"\xD83C", 8, 0},                                     // alone
  };
  for (auto c : cases) {
    SCOPED_TRACE(static_cast<int>(c.text[0]));
    FixedMetrics slot_first(4), width_first(4);
    EXPECT_EQ(slot_first.slot(c.text), c.slot);
    EXPECT_EQ(slot_first.char_width(c.text), c.width);
    EXPECT_EQ(width_first.char_width(c.text), c.width);
    EXPECT_EQ(width_first.slot(c.text), c.slot);
    const int calls = width_first.measurer().unit_calls + width_first.measurer().pair_calls;
    EXPECT_EQ(width_first.slot(c.text), c.slot);
    EXPECT_EQ(width_first.measurer().unit_calls + width_first.measurer().pair_calls, calls);
  }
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
