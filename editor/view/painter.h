// The GDI side of the view's measurements: a painter owns the font, the pen
// and the brush of one configuration, keeps them selected into the view
// window's own DC (a CS_OWNDC window keeps its DC and what is selected into
// it for the window's life) and measures units with that DC.
//
//   font      the configuration's LOGFONTW       text and the width table
//   fallback  fonts for what font has no glyph   selected around their text only
//   pen       solid, 1 pixel, kColorMarks        tab, line-end and EOF marks
//   brush     solid, kColorBack                  the background
//
// A unit the font lacks (GetGlyphIndicesW marks it) is measured and drawn
// with the fallback font of its slot; a pair is looked up in the fonts' cmap
// tables and drawn as that font's glyph, so what is measured is what is
// drawn whatever GDI's own fallback would do.
//
// The DC stays the window's: the painter only selects into it, and at its end
// selects stock objects back so that it can delete its own (an object must not
// be deleted while it is selected).
#pragma once

#include "base/win/scoped_gdi.h"
#include "editor/view/canvas.h"
#include "editor/view/fallback_fonts.h"
#include "editor/view/text_metrics.h"
#include "editor/view/vconfig.h"

#include <windows.h>

namespace scrivel {
namespace view {

class Painter : public TextMetrics, private UnitMeasurer {
 public:
  // Creates the objects of c, selects them into dc (not owned; it outlives
  // the painter) and measures the font's basics.
  Painter(HDC dc, const VConfig& c);
  Painter(const Painter&) = delete;
  Painter& operator=(const Painter&) = delete;
  // Leaves stock objects selected into the DC; the members then delete the
  // painter's own.
  ~Painter() override;

  HDC dc() const { return dc_; }
  HFONT font() const { return font_.get(); }
  // The font that draws a font slot's units (font() for slot 0).
  HFONT slot_font(uint8_t slot) const { return fallback_->font(slot); }
  HPEN pen() const { return pen_.get(); }
  HBRUSH brush() const { return brush_.get(); }
  // The font as the system created it (GetObjectW of font()).
  const LOGFONTW& log_font() const { return log_font_; }
  // A ColorSlot's colour; kColorCommentKeyword is always kColorComment's.
  COLORREF color(int slot) const { return colors_[slot]; }
  // Whether a MarkFlag's mark is shown.
  bool mark(int flag) const { return marks_[flag]; }

  // Marks under `count` spaces (a low open bracket) or ideographic spaces (a
  // flat box with the background inside) side by side from client x, in the
  // row whose top is y, each one unit width further right. Drawn with the
  // pen; a mark whose right end would be left of the window is skipped.
  void draw_space_marks(int x, int y, int count);
  void draw_wide_space_marks(int x, int y, int count);
  // The pixels of the marks' strokes and offsets, and of the pen (which the
  // line-number area's separator uses too): they grow with the rows, so that
  // the marks keep their look at a higher DPI or zoom. 1 up to rows of 23
  // pixels (the common fonts at 96 DPI), 2 from 24 (at 144 DPI), ...
  int mark_unit() const { return mark_unit_; }

  // Draws n units that all have font slot `slot` from client x in the row
  // whose top is y, each advancing by its dx.
  void draw_units(int x, int y, uint8_t slot, const wchar_t* text, unsigned n, const INT* dx);
  // Draws the surrogate pair at p (p[1] a low surrogate) as one glyph from
  // client x in the row whose top is y; width is its measured width.
  void draw_pair(int x, int y, const wchar_t* p, int width);

 private:
  void measure_units(wchar_t first, wchar_t last, int* widths, uint8_t* slots) override;
  Glyph measure_pair(uint32_t code_point) override;
  // The width of BMP unit u in slot's font.
  int width_in(uint8_t slot, wchar_t u);

  HDC dc_;  // not owned: the view window's
  zevo::AutoDeleteFont font_;
  zevo::AutoDeletePen pen_;
  zevo::AutoDeleteBrush brush_;
  LOGFONTW log_font_;
  // Made once font_ is selected; its fonts are never left selected, so they
  // may go before or after font_.
  std::unique_ptr<FallbackFonts> fallback_;
  COLORREF colors_[kColorCount];
  bool marks_[kMarkCount];
  int mark_unit_ = 1;
};

// Painters on the view window's DC.
class GdiPainterFactory final : public PainterFactory {
 public:
  explicit GdiPainterFactory(HDC dc) : dc_(dc) {}

  // Always a Painter (see canvas_painter in view_paint.h).
  std::unique_ptr<TextMetrics> make_painter(const VConfig& config) override;

 private:
  HDC dc_;  // not owned: the view window's
};

// The screen's vertical dots per inch, for VConfig::built_in.
int screen_logpixels_y();

}  // namespace view
}  // namespace scrivel
