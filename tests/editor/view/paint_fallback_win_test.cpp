// Units the layout's font has no glyph for, painted under the system itself:
// a CJK ideograph and an emoji in a line of DejaVu Sans Mono (which has
// neither) get a fallback font slot with a width of its own, and their cells
// hold exactly the ink of that font's glyph, drawn inside the row. The
// machine must have a font for each (IPAGothic for the ideograph, which
// setup installs; DejaVu Sans or Symbola for the emoji): without one the
// test fails and says which.
#include "base/text/surrogates.h"
#include "editor/view/cmap_table.h"
#include "paint_bench.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cwchar>
#include <vector>

using paint_test::kBack;
using paint_test::kText;
using paint_test::paint_config;
using paint_test::PaintBench;
using scrivel::VConfig;
using scrivel::view::Painter;

namespace {

VConfig mono_config() {
  VConfig c = paint_config(false);
  c.font.lfHeight = -16;
  std::wcscpy(c.font.lfFaceName, L"DejaVu Sans Mono");
  return c;
}

// The glyph index of a code point above U+FFFF in the font selected into dc.
WORD pair_glyph(HDC dc, uint32_t code_point) {
  const DWORD tag = 'c' | 'm' << 8 | 'a' << 16 | DWORD{'p'} << 24;
  const DWORD size = GetFontData(dc, tag, 0, nullptr, 0);
  if (size == GDI_ERROR || size == 0) return 0;
  std::vector<uint8_t> table(size);
  GetFontData(dc, tag, 0, table.data(), size);
  return static_cast<WORD>(scrivel::view::cmap_glyph(table.data(), table.size(), code_point));
}

struct FallbackCase {
  const char* what;
  uint32_t column, units;  // in line 0
  const char* needs;       // the font the machine must have
};

}  // namespace

TEST(PaintFallback, AUnitTheFontLacksIsDrawnWithAFallbackFontInsideItsCell) {
  // ab, U+4E00, U+1F600 (a pair), cd
  PaintBench bench(
      L"ab\x4E00\xD83D\xDE00"
      L"cd",
      mono_config());
  Painter& painter = bench.painter();
  ASSERT_STREQ(painter.log_font().lfFaceName, L"DejaVu Sans Mono");
  bench.paint_all();

  const FallbackCase cases[] = {
      {"CJK ideograph U+4E00", 2, 1, "IPAGothic (fonts-ipafont-gothic)"},
      {"emoji U+1F600", 3, 2, "DejaVu Sans or Symbola (fonts-symbola)"},
  };
  const wchar_t* line = bench.doc().impl().line_text(0);
  HDC dc = bench.dc();
  const int h = bench.h();
  int reference_top = 10 * h;  // rows far below the text, drawn on by hand
  for (const FallbackCase& c : cases) {
    SCOPED_TRACE(c.what);
    const uint8_t slot = painter.slot(line + c.column);
    ASSERT_NE(slot, scrivel::view::kPrimarySlot)
        << "no font on this machine draws the " << c.what << ": install " << c.needs;
    const RECT cell = bench.cells(0, c.column, c.units);
    ASSERT_GT(cell.right - cell.left, 0);
    EXPECT_EQ(cell.right - cell.left, painter.char_width(line + c.column));
    LOGFONTW used = {};
    GetObjectW(painter.slot_font(slot), sizeof used, &used);
    EXPECT_STRNE(used.lfFaceName, L"DejaVu Sans Mono");

    // The same glyph drawn by hand with the slot's font on a row of its own.
    const RECT reference = {0, reference_top, PaintBench::kWidth, reference_top + 2 * h};
    FillRect(dc, &reference, painter.brush());
    {
      zevo::AutoRestoreSelection with_font(dc, painter.slot_font(slot));
      if (c.units == 2) {
        const uint32_t cp = zevo::combine_surrogates(line[c.column], line[c.column + 1]);
        const wchar_t glyph = static_cast<wchar_t>(pair_glyph(dc, cp));
        ASSERT_NE(glyph, 0);
        ExtTextOutW(dc, 4, reference_top, ETO_GLYPH_INDEX, nullptr, &glyph, 1, nullptr);
      } else {
        ExtTextOutW(dc, 4, reference_top, 0, nullptr, line + c.column, 1, nullptr);
      }
      GdiFlush();
    }
    const int ink = bench.count(reference, kText);
    EXPECT_GT(ink, 0);
    EXPECT_EQ(bench.count(cell, kText), ink) << "the cell holds the fallback glyph, all of it";
    reference_top += 2 * h;
  }
  // The letters around them are the layout font's, in their cells.
  for (uint32_t column : {0u, 1u, 5u, 6u}) {
    EXPECT_EQ(painter.slot(line + column), scrivel::view::kPrimarySlot);
    EXPECT_TRUE(bench.any(bench.cells(0, column, 1), kText)) << column;
  }
  const RECT row_below = {0, h, PaintBench::kWidth, 2 * h};
  EXPECT_EQ(bench.count(row_below, kText), 0) << "nothing reaches into the next row";
  EXPECT_TRUE(bench.any(row_below, kBack));
}

// A character no font has (private use) and a control keep the layout's
// font and its width, whatever is asked how often: nothing is made for them.
TEST(PaintFallback, WhatNoFontHasStaysWithTheLayoutsFontAndItsWidth) {
  PaintBench bench(L"\xE000\x0001\xE001", mono_config());
  Painter& painter = bench.painter();
  const wchar_t* line = bench.doc().impl().line_text(0);
  for (uint32_t column : {0u, 1u, 2u}) {
    SCOPED_TRACE(column);
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(painter.slot(line + column), scrivel::view::kPrimarySlot);
    int width = -1;
    GetCharWidthW(bench.dc(), line[column], line[column], &width);
    EXPECT_EQ(painter.char_width(line + column), width);
  }
  bench.paint_all();
  EXPECT_EQ(GetCurrentObject(bench.dc(), OBJ_FONT), painter.font());
}

// Fallback fonts take the layout font's em height: a font change (a zoom)
// makes them anew at the new height, and the row height stays the font's.
TEST(PaintFallback, FallbackFontsFollowTheLayoutFontsHeight) {
  PaintBench bench(L"\x4E00", mono_config());
  for (int height : {-12, -16, -24, -32}) {
    SCOPED_TRACE(height);
    VConfig c = mono_config();
    c.font.lfHeight = height;
    bench.view().canvas().on_font_change(c);
    Painter& painter = bench.painter();
    const wchar_t* line = bench.doc().impl().line_text(0);
    const uint8_t slot = painter.slot(line);
    ASSERT_NE(slot, scrivel::view::kPrimarySlot) << "install IPAGothic (fonts-ipafont-gothic)";
    TEXTMETRICW layout = {}, fallback = {};
    GetTextMetricsW(bench.dc(), &layout);
    {
      zevo::AutoRestoreSelection with_font(bench.dc(), painter.slot_font(slot));
      GetTextMetricsW(bench.dc(), &fallback);
    }
    EXPECT_EQ(painter.height(), layout.tmHeight);
    EXPECT_LE(std::abs((fallback.tmHeight - fallback.tmInternalLeading) -
                       (layout.tmHeight - layout.tmInternalLeading)),
              1);
    EXPECT_GT(painter.char_width(line), 0);
    EXPECT_EQ(GetCurrentObject(bench.dc(), OBJ_FONT), painter.font()) << "the layout's font again";
  }
}
