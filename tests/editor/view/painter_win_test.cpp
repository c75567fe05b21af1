// The GDI painter against the system itself: its width table, tab, digit and
// height figures are what a reference DC with the same font reports (or,
// for what the font lacks, with the fallback font that draws it), its DC
// is set up for drawing with the configuration's objects, and at its end the
// DC holds stock objects again and the painter's own are deleted.
#include "editor/view/painter.h"

#include "base/text/surrogates.h"
#include "base/win/scoped_gdi.h"
#include "editor/view/cmap_table.h"
#include "editor/view/vconfig.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cwchar>
#include <memory>
#include <vector>

using scrivel::VConfig;
using scrivel::view::GdiPainterFactory;
using scrivel::view::Painter;
using scrivel::view::screen_logpixels_y;
using scrivel::view::TextMetrics;

namespace {

constexpr wchar_t kClass[] = L"Lumora Painter Test";

// The configurations every test runs with: the built-in one (whatever the
// system maps FixedSys to: Wine here finds only the fontconfig fonts and
// gives DejaVu Sans, as it does for Tahoma) and an explicit fixed-pitch face
// that Wine does find, bold, with colours and marks of its own. Every figure
// is compared with the system's for the same LOGFONTW, so a face mapped to
// another would still be measured right.
VConfig built_in() {
  return VConfig::built_in(screen_logpixels_y());
}
VConfig mono() {
  VConfig c = VConfig::built_in(screen_logpixels_y());
  c.font.lfHeight = -17;
  c.font.lfWeight = FW_BOLD;
  std::wcscpy(c.font.lfFaceName, L"DejaVu Sans Mono");
  c.tab_step = 8;
  for (int i = 0; i < scrivel::kColorCount; ++i)
    c.colors[i] = RGB(10 * i + 5, 200 - 20 * i, 7 * i);
  c.marks[scrivel::kShowLineEnd] = true;
  c.marks[scrivel::kShowSpace] = true;
  return c;
}

// A window of a CS_OWNDC class, like the view: its DC keeps what is selected
// into it for the window's life.
class OwnDcWindow {
 public:
  OwnDcWindow() {
    static const bool registered = [] {
      WNDCLASSEXW wc = {};
      wc.cbSize = sizeof wc;
      wc.style = CS_OWNDC;
      wc.lpfnWndProc = DefWindowProcW;
      wc.hInstance = GetModuleHandleW(nullptr);
      wc.lpszClassName = kClass;
      return RegisterClassExW(&wc) != 0;
    }();
    if (registered) {
      wnd_ = CreateWindowExW(0, kClass, L"painter", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr,
                             nullptr, GetModuleHandleW(nullptr), nullptr);
    }
    // Not for a null window: that would be the screen's DC.
    if (wnd_) dc_ = std::make_unique<zevo::AutoReleaseDC>(wnd_);
  }
  OwnDcWindow(const OwnDcWindow&) = delete;
  OwnDcWindow& operator=(const OwnDcWindow&) = delete;
  ~OwnDcWindow() {
    dc_.reset();  // released to the window while it exists
    if (wnd_) DestroyWindow(wnd_);
  }

  HDC dc() const { return dc_ ? dc_->get() : nullptr; }

 private:
  HWND wnd_ = nullptr;
  std::unique_ptr<zevo::AutoReleaseDC> dc_;
};

// A second DC with its own copy of the configuration's font: what the system
// reports for that font, independent of the painter.
class ReferenceDc {
 public:
  explicit ReferenceDc(const VConfig& c) : ReferenceDc(c.font) {}
  // A copy of a painter's font (a fallback font's, say).
  explicit ReferenceDc(HFONT font) : ReferenceDc(log_font_of(font)) {}

  HDC dc() const { return dc_.get(); }
  int width(wchar_t u) const {
    int w = -1;
    GetCharWidthW(dc_.get(), u, u, &w);
    return w;
  }
  bool has(wchar_t u) const {
    WORD glyph = 0;
    GetGlyphIndicesW(dc_.get(), &u, 1, &glyph, GGI_MARK_NONEXISTING_GLYPHS);
    return glyph != 0xFFFF;
  }
  // The glyph of a code point above U+FFFF in the font's cmap; 0 none.
  uint32_t pair_glyph(uint32_t code_point) const {
    const DWORD tag = 'c' | 'm' << 8 | 'a' << 16 | DWORD{'p'} << 24;
    const DWORD size = GetFontData(dc_.get(), tag, 0, nullptr, 0);
    if (size == GDI_ERROR || size == 0) return 0;
    std::vector<uint8_t> table(size);
    GetFontData(dc_.get(), tag, 0, table.data(), size);
    return scrivel::view::cmap_glyph(table.data(), table.size(), code_point);
  }

 private:
  explicit ReferenceDc(const LOGFONTW& font)
      : dc_(CreateCompatibleDC(nullptr)),
        font_(CreateFontIndirectW(&font)),
        with_font_(dc_.get(), font_.get()) {
    SetMapMode(dc_.get(), MM_TEXT);
  }
  static LOGFONTW log_font_of(HFONT font) {
    LOGFONTW lf = {};
    GetObjectW(font, sizeof lf, &lf);
    return lf;
  }

  zevo::AutoDeleteDC dc_;
  zevo::AutoDeleteFont font_;
  zevo::AutoRestoreSelection with_font_;
};

struct NamedConfig {
  const char* name;
  VConfig (*make)();
} const kConfigs[] = {{"built-in", built_in}, {"DejaVu Sans Mono", mono}};

TEST(Painter, WidthsAreTheSystemsForTheFontThatDrawsEachUnitAndAreCached) {
  OwnDcWindow window;
  ASSERT_NE(window.dc(), nullptr);
  for (const NamedConfig& named : kConfigs) {
    SCOPED_TRACE(named.name);
    VConfig c = named.make();
    ReferenceDc ref(c);
    Painter painter(window.dc(), c);
    for (wchar_t u = 0x20; u <= 0x7E; ++u)
      EXPECT_EQ(painter.widths()[u], ref.width(u)) << "unit " << int{u};
    EXPECT_GT(painter.x_width(), 0);

    // Units the font has are its own; the others are their fallback
    // font's (the DejaVu faces have no kana or ideographs).
    for (wchar_t u : {L'\u00E9', L'\u3042', L'\u4E00'}) {
      SCOPED_TRACE(int{u});
      const wchar_t text[] = {u, 0};
      EXPECT_EQ(painter.widths()[u], -1);
      const int width = painter.char_width(text);
      const uint8_t slot = painter.slot(text);
      EXPECT_EQ(slot == scrivel::view::kPrimarySlot, ref.has(u));
      EXPECT_EQ(width, ReferenceDc(painter.slot_font(slot)).width(u));
      EXPECT_EQ(painter.widths()[u], width);
    }
  }
}

TEST(Painter, TabLowSurrogateDigitAndHeightFollowTheFont) {
  OwnDcWindow window;
  ASSERT_NE(window.dc(), nullptr);
  for (const NamedConfig& named : kConfigs) {
    SCOPED_TRACE(named.name);
    ReferenceDc ref(named.make());
    TEXTMETRICW tm = {};
    ASSERT_TRUE(GetTextMetricsW(ref.dc(), &tm));
    int digit = 0;
    for (wchar_t d = L'0'; d <= L'9'; ++d)
      digit = std::max(digit, ref.width(d));

    // A tab step of 0 or less is one letter.
    struct {
      int tab_step, letters;
    } tabs[] = {{0, 1}, {-3, 1}, {1, 1}, {4, 4}, {8, 8}};
    for (auto t : tabs) {
      SCOPED_TRACE(t.tab_step);
      VConfig c = named.make();
      c.tab_step = t.tab_step;
      Painter painter(window.dc(), c);
      EXPECT_EQ(painter.tab_width(), ref.width(L'x') * t.letters);
      EXPECT_EQ(painter.digit_width(), digit);
      EXPECT_EQ(painter.height(), tm.tmHeight);
      for (wchar_t low : {L'\xDC00', L'\xDE00', L'\xDFFF'})
        EXPECT_EQ(painter.widths()[low], 0) << int{low};
    }
  }
}

// A pair is one glyph of the font whose cmap has it, looked up by code
// point (GetGlyphIndicesW takes single units); a pair no font on the
// machine has (U+20BB7 here) is measured as text, as GDI would draw it.
TEST(Painter, ASurrogatePairIsTheGlyphOfTheFontWhoseCmapHasIt) {
  OwnDcWindow window;
  ASSERT_NE(window.dc(), nullptr);
  for (const NamedConfig& named : kConfigs) {
    SCOPED_TRACE(named.name);
    VConfig c = named.make();
    ReferenceDc ref(c);
    Painter painter(window.dc(), c);
    // U+1F600 and U+20BB7.
    const wchar_t pairs[][3] = {{0xD83D, 0xDE00, 0}, {0xD842, 0xDFB7, 0}};
    for (const wchar_t* pair : pairs) {
      SCOPED_TRACE(int{pair[0]});
      const uint32_t code_point = zevo::combine_surrogates(pair[0], pair[1]);
      const int width = painter.char_width(pair);
      ReferenceDc drawn(painter.slot_font(painter.slot(pair)));
      const uint32_t glyph = drawn.pair_glyph(code_point);
      if (glyph != 0) {
        int expected = -1;
        ASSERT_TRUE(GetCharWidthI(drawn.dc(), glyph, 1, nullptr, &expected));
        EXPECT_EQ(width, expected);
      } else {
        EXPECT_EQ(painter.slot(pair), scrivel::view::kPrimarySlot);
        SIZE size = {};
        ASSERT_TRUE(GetTextExtentPoint32W(ref.dc(), pair, 2, &size));
        EXPECT_EQ(width, size.cx);
      }
      EXPECT_GT(width, 0);
      EXPECT_EQ(painter.char_width(pair + 1), 0);
      EXPECT_EQ(painter.widths()[pair[0]], -1);  // pairs are kept by code point
    }
    // DejaVu Sans has U+1F600; DejaVu Sans Mono has not, and Symbola and
    // DejaVu Sans, which the emoji faces list, have it.
    EXPECT_NE(ReferenceDc(painter.slot_font(painter.slot(pairs[0]))).pair_glyph(0x1F600), 0u);
  }
}

TEST(Painter, TheDcDrawsWithTheConfigurationsObjectsAndColours) {
  OwnDcWindow window;
  ASSERT_NE(window.dc(), nullptr);
  for (const NamedConfig& named : kConfigs) {
    SCOPED_TRACE(named.name);
    VConfig c = named.make();
    c.colors[scrivel::kColorCommentKeyword] = RGB(1, 2, 3);  // never used as such
    Painter painter(window.dc(), c);
    HDC dc = window.dc();
    EXPECT_EQ(painter.dc(), dc);
    EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), painter.font());
    EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), painter.pen());
    EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), painter.brush());
    EXPECT_EQ(GetBkMode(dc), TRANSPARENT);
    EXPECT_EQ(GetMapMode(dc), MM_TEXT);

    LOGPEN pen = {};
    ASSERT_EQ(GetObjectW(painter.pen(), sizeof pen, &pen), static_cast<int>(sizeof pen));
    EXPECT_EQ(pen.lopnStyle, static_cast<UINT>(PS_SOLID));
    EXPECT_EQ(pen.lopnColor, c.colors[scrivel::kColorMarks]);
    LOGBRUSH brush = {};
    ASSERT_EQ(GetObjectW(painter.brush(), sizeof brush, &brush), static_cast<int>(sizeof brush));
    EXPECT_EQ(brush.lbStyle, static_cast<UINT>(BS_SOLID));
    EXPECT_EQ(brush.lbColor, c.colors[scrivel::kColorBack]);

    EXPECT_STREQ(painter.log_font().lfFaceName, c.font.lfFaceName);
    EXPECT_EQ(painter.log_font().lfHeight, c.font.lfHeight);
    EXPECT_EQ(painter.log_font().lfWeight, c.font.lfWeight);

    for (int slot = 0; slot < scrivel::kColorCount; ++slot) {
      COLORREF expected =
          slot == scrivel::kColorCommentKeyword ? c.colors[scrivel::kColorComment] : c.colors[slot];
      EXPECT_EQ(painter.color(slot), expected) << "slot " << slot;
    }
    for (int flag = 0; flag < scrivel::kMarkCount; ++flag)
      EXPECT_EQ(painter.mark(flag), c.marks[flag]) << "mark " << flag;
  }
}

// Made by the factory, as the view makes its painters, and deleted through
// the TextMetrics the factory hands out.
TEST(Painter, AtItsEndTheDcHoldsStockObjectsAndThePaintersOwnAreDeleted) {
  OwnDcWindow window;
  ASSERT_NE(window.dc(), nullptr);
  GdiPainterFactory factory(window.dc());
  for (const NamedConfig& named : kConfigs) {
    SCOPED_TRACE(named.name);
    std::unique_ptr<TextMetrics> metrics(factory.make_painter(named.make()));
    Painter& painter = static_cast<Painter&>(*metrics);
    ASSERT_EQ(painter.dc(), window.dc());
    HGDIOBJ own[] = {painter.font(), painter.pen(), painter.brush()};
    const DWORD types[] = {OBJ_FONT, OBJ_PEN, OBJ_BRUSH};
    for (int i = 0; i < 3; ++i)
      ASSERT_EQ(GetObjectType(own[i]), types[i]);  // alive while the painter is

    metrics.reset();
    EXPECT_EQ(GetCurrentObject(window.dc(), OBJ_FONT), GetStockObject(OEM_FIXED_FONT));
    EXPECT_EQ(GetCurrentObject(window.dc(), OBJ_PEN), GetStockObject(BLACK_PEN));
    EXPECT_EQ(GetCurrentObject(window.dc(), OBJ_BRUSH), GetStockObject(WHITE_BRUSH));
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(GetObjectType(own[i]), 0u) << "object " << i;
  }
}

// A font change makes the new painter before the old one ends (or the other
// way round): either way the DC draws with the new painter's objects.
TEST(Painter, APainterEndingAfterANewOneOnTheSameDcLeavesTheNewOnesObjects) {
  OwnDcWindow window;
  ASSERT_NE(window.dc(), nullptr);
  GdiPainterFactory factory(window.dc());
  std::unique_ptr<TextMetrics> old_one(factory.make_painter(kConfigs[0].make()));
  HGDIOBJ old_font = static_cast<Painter&>(*old_one).font();
  std::unique_ptr<TextMetrics> new_one(factory.make_painter(kConfigs[1].make()));
  Painter& fresh = static_cast<Painter&>(*new_one);
  old_one.reset();
  EXPECT_EQ(GetCurrentObject(window.dc(), OBJ_FONT), fresh.font());
  EXPECT_EQ(GetCurrentObject(window.dc(), OBJ_PEN), fresh.pen());
  EXPECT_EQ(GetCurrentObject(window.dc(), OBJ_BRUSH), fresh.brush());
  EXPECT_EQ(GetObjectType(old_font), 0u);
}

}  // namespace
