/*
 * Builds the default drawing settings in two steps: a zeroed value, then the few fields that must
 * differ from zero.
 */
#include "editor/view/vconfig.h"

#include <cstring>
#include <cwchar>

namespace scrivel {

VConfig::VConfig() : font_size(0), tab_step(0) {
  std::memset(&font, 0, sizeof font);
  for (COLORREF& c : colors)
    c = RGB(0, 0, 0);
  for (bool& m : marks)
    m = false;
}

VConfig VConfig::built_in(int logpixels_y) {
  VConfig c;
  // Negative asks GDI for character height, not cell height; at 96 dpi, 14 points round to -19.
  c.font.lfHeight = -MulDiv(14, logpixels_y, 72);
  c.font.lfCharSet = DEFAULT_CHARSET;
  c.font.lfOutPrecision = OUT_DEFAULT_PRECIS;
  c.font.lfClipPrecision = CLIP_DEFAULT_PRECIS;
  c.font.lfQuality = DEFAULT_QUALITY;
  c.font.lfPitchAndFamily = VARIABLE_PITCH;
  std::wmemcpy(c.font.lfFaceName, L"FixedSys", 9);  // with its terminating zero
  c.font_size = 14;
  c.tab_step = 4;
  // Other slots keep the constructor's black.
  c.colors[kColorBack] = RGB(255, 255, 255);
  return c;
}

}  // namespace scrivel
