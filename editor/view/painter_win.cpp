#include "editor/view/painter.h"

#include <cstring>

#include <windows.h>

namespace scrivel {
namespace view {

namespace {
// What VConfig::built_in is made for when the screen cannot be asked.
constexpr int kDefaultLogPixels = 96;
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

  TEXTMETRICW tm = {};
  GetTextMetricsW(dc_, &tm);
  measure_basics(c.tab_step, tm.tmHeight);

  std::memset(&log_font_, 0, sizeof log_font_);
  GetObjectW(font_.get(), sizeof log_font_, &log_font_);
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

void Painter::measure_units(wchar_t first, wchar_t last, int* out) {
  GetCharWidthW(dc_, first, last, out);
}

int Painter::measure_pair(const wchar_t* p) {
  SIZE size;
  return GetTextExtentPoint32W(dc_, p, 2, &size) ? size.cx : -1;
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
  for (int i = 0; i < count; ++i, x += w) {
    if (x + w - 3 < 0) continue;
    POINT bracket[4] = {
        {x, y + h - 4}, {x, y + h - 2}, {x + w - 3, y + h - 2}, {x + w - 3, y + h - 5}};
    Polyline(dc_, bracket, 4);
  }
}

void Painter::draw_wide_space_marks(int x, int y, int count) {
  const wchar_t wide_space[2] = {0x3000, 0};  // char_width may look at the next unit
  const int w = char_width(wide_space);
  const int h = height();
  for (int i = 0; i < count; ++i, x += w) {
    if (x + w - 3 < 0) continue;
    POINT box[4] = {{x, y + h - 4}, {x, y + h - 2}, {x + w - 3, y + h - 2}, {x + w - 3, y + h - 4}};
    Polygon(dc_, box, 4);
  }
}

}  // namespace view
}  // namespace scrivel
