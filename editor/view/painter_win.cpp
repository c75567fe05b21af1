#include "editor/view/painter.h"

#include "base/text/surrogates.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include <windows.h>

namespace scrivel {
namespace view {

namespace {
// What VConfig::built_in is made for when the screen cannot be asked.
constexpr int kDefaultLogPixels = 96;
// Units whose glyphs are looked up in one GetGlyphIndicesW call.
constexpr unsigned kGlyphBatch = 128;
constexpr WORD kNoGlyph = 0xFFFF;  // GGI_MARK_NONEXISTING_GLYPHS' mark
}  // namespace

// The measurer is this object's own UnitMeasurer part: TextMetrics only keeps
// the reference while it is constructed, and measures once the body below has
// the font selected.
Painter::Painter(HDC dc, const VConfig& c)
    : TextMetrics(static_cast<UnitMeasurer&>(*this)),
      dc_(dc),
      font_(CreateFontIndirectW(&c.font)),
      pen_(CreatePen(PS_SOLID, 0, c.colors[kColorMarks])),
      brush_(CreateSolidBrush(c.colors[kColorBack])) {
  std::memcpy(marks_, c.marks, sizeof marks_);
  std::memcpy(colors_, c.colors, sizeof colors_);
  // Keywords inside comments are drawn as comments.
  colors_[kColorCommentKeyword] = colors_[kColorComment];

  SelectObject(dc_, font_.get());
  SelectObject(dc_, pen_.get());
  SelectObject(dc_, brush_.get());
  SetBkMode(dc_, TRANSPARENT);
  SetMapMode(dc_, MM_TEXT);

  std::memset(&log_font_, 0, sizeof log_font_);
  GetObjectW(font_.get(), sizeof log_font_, &log_font_);
  fallback_ = std::make_unique<FallbackFonts>(dc_, log_font_);

  TEXTMETRICW tm = {};
  GetTextMetricsW(dc_, &tm);
  measure_basics(c.tab_step, tm.tmHeight);

  mark_unit_ = std::max(1, (height() + 8) / 16);
  if (mark_unit_ > 1) {
    zevo::AutoDeletePen wide(CreatePen(PS_SOLID, mark_unit_, c.colors[kColorMarks]));
    if (wide.get()) {
      SelectObject(dc_, wide.get());  // the thin pen is no longer selected
      pen_ = std::move(wide);
    }
  }
}

Painter::~Painter() {
  // Only this painter's own objects are taken out: a painter made for the
  // same DC before this one ends has selected its objects, which stay.
  if (GetCurrentObject(dc_, OBJ_FONT) == font_.get())
    SelectObject(dc_, GetStockObject(OEM_FIXED_FONT));
  if (GetCurrentObject(dc_, OBJ_PEN) == pen_.get()) SelectObject(dc_, GetStockObject(BLACK_PEN));
  if (GetCurrentObject(dc_, OBJ_BRUSH) == brush_.get())
    SelectObject(dc_, GetStockObject(WHITE_BRUSH));
}

void Painter::measure_units(wchar_t first, wchar_t last, int* widths, uint8_t* slots) {
  GetCharWidthW(dc_, first, last, widths);
  const unsigned count = static_cast<unsigned>(last) - first + 1;
  for (unsigned i = 0; i < count; i += kGlyphBatch) {
    const unsigned n = std::min(count - i, kGlyphBatch);
    wchar_t units[kGlyphBatch];
    WORD glyphs[kGlyphBatch];
    for (unsigned k = 0; k < n; ++k)
      units[k] = static_cast<wchar_t>(first + i + k);
    if (GetGlyphIndicesW(dc_, units, static_cast<int>(n), glyphs, GGI_MARK_NONEXISTING_GLYPHS) ==
        GDI_ERROR) {
      std::fill(glyphs, glyphs + n, WORD{0});
    }
    for (unsigned k = 0; k < n; ++k) {
      const uint8_t slot =
          glyphs[k] == kNoGlyph ? fallback_->slot_for_unit(units[k]) : kPrimarySlot;
      slots[i + k] = slot;
      if (slot != kPrimarySlot) widths[i + k] = width_in(slot, units[k]);
    }
  }
}

// A pair no font's cmap has is measured and drawn as text, which leaves it
// to GDI's own linking.
Glyph Painter::measure_pair(uint32_t code_point) {
  const uint8_t slot = fallback_->slot_for_pair(code_point);
  const uint32_t glyph = fallback_->pair_glyph(slot, code_point);
  int width = 0;
  if (glyph != 0) {
    zevo::AutoRestoreSelection with_font(dc_, fallback_->font(slot));
    if (!GetCharWidthI(dc_, glyph, 1, nullptr, &width)) width = 0;
  } else {
    const zevo::SurrogatePair pair = zevo::split_code_point(code_point);
    const wchar_t units[2] = {pair.high, pair.low};
    SIZE size = {};
    if (GetTextExtentPoint32W(dc_, units, 2, &size)) width = size.cx;
  }
  return {width, slot};
}

int Painter::width_in(uint8_t slot, wchar_t u) {
  zevo::AutoRestoreSelection with_font(dc_, fallback_->font(slot));
  int width = 0;
  return GetCharWidthW(dc_, u, u, &width) ? width : 0;
}

void Painter::draw_units(int x, int y, uint8_t slot, const wchar_t* text, unsigned n,
                         const INT* dx) {
  if (slot == kPrimarySlot) {
    ExtTextOutW(dc_, x, y, 0, nullptr, text, n, dx);
    return;
  }
  int width = 0;
  for (unsigned i = 0; i < n; ++i)
    width += dx[i];
  const RECT row = {x, y, x + width, y + height()};
  zevo::AutoRestoreSelection with_font(dc_, fallback_->font(slot));
  ExtTextOutW(dc_, x, y + fallback_->y_offset(slot), ETO_CLIPPED, &row, text, n, dx);
}

void Painter::draw_pair(int x, int y, const wchar_t* p, int width) {
  const uint8_t slot = this->slot(p);
  const uint32_t code_point =
      zevo::combine_surrogates(static_cast<uint16_t>(p[0]), static_cast<uint16_t>(p[1]));
  // With ETO_GLYPH_INDEX the "text" holds glyph indices, one 16-bit index
  // per entry.
  const wchar_t glyph = static_cast<wchar_t>(fallback_->pair_glyph(slot, code_point));
  const INT dx[2] = {width, 0};
  const RECT row = {x, y, x + width, y + height()};
  zevo::AutoRestoreSelection with_font(dc_, fallback_->font(slot));
  if (glyph != 0) {
    ExtTextOutW(dc_, x, y + fallback_->y_offset(slot), ETO_GLYPH_INDEX | ETO_CLIPPED, &row, &glyph,
                1, dx);
  } else {
    ExtTextOutW(dc_, x, y, 0, nullptr, p, 2, dx);
  }
}

std::unique_ptr<TextMetrics> GdiPainterFactory::make_painter(const VConfig& config) {
  return std::make_unique<Painter>(dc_, config);
}

int screen_logpixels_y() {
  zevo::AutoReleaseDC screen(nullptr);
  return screen.get() ? GetDeviceCaps(screen.get(), LOGPIXELSY) : kDefaultLogPixels;
}

void Painter::draw_space_marks(int x, int y, int count) {
  const int w = widths()[L' '];
  const int h = height();
  const int k = mark_unit_;
  for (int i = 0; i < count; ++i, x += w) {
    if (x + w - 3 < 0) continue;
    // Taller with the rows; as wide as the space less the gap to the next.
    POINT bracket[4] = {{x, y + h - 4 * k},
                        {x, y + h - 2 * k},
                        {x + w - 3, y + h - 2 * k},
                        {x + w - 3, y + h - 5 * k}};
    Polyline(dc_, bracket, 4);
  }
}

void Painter::draw_wide_space_marks(int x, int y, int count) {
  const wchar_t wide_space[2] = {0x3000, 0};  // char_width may look at the next unit
  const int w = char_width(wide_space);
  const int h = height();
  const int k = mark_unit_;
  for (int i = 0; i < count; ++i, x += w) {
    if (x + w - 3 < 0) continue;
    POINT box[4] = {{x, y + h - 4 * k},
                    {x, y + h - 2 * k},
                    {x + w - 3, y + h - 2 * k},
                    {x + w - 3, y + h - 4 * k}};
    Polygon(dc_, box, 4);
  }
}

}  // namespace view
}  // namespace scrivel
