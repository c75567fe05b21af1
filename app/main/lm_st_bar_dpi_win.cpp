// LmStBar at another DPI: the bar's font scaled from the one it was made
// with. A status bar takes its height from its font, so the bar grows with
// it, and its parts are measured again.
#include "app/main/lm_st_bar.h"

#include <windows.h>

#include <utility>

namespace lumora {

void LmStBar::use_dpi(int made_dpi, int dpi) {
  if (!wnd_ || made_dpi <= 0 || dpi <= 0) return;
  if (!made_font_) {
    made_font_ = reinterpret_cast<HFONT>(SendMessageW(wnd_, WM_GETFONT, 0, 0));
    if (!made_font_) made_font_ = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    if (!made_font_ || !GetObjectW(made_font_, sizeof made_font_desc_, &made_font_desc_)) {
      made_font_ = nullptr;
      return;
    }
  }
  zevo::AutoDeleteFont scaled;
  if (dpi != made_dpi) {
    LOGFONTW desc = made_font_desc_;
    desc.lfHeight = MulDiv(desc.lfHeight, dpi, made_dpi);
    scaled = zevo::AutoDeleteFont(CreateFontIndirectW(&desc));
    if (!scaled.get()) return;  // keeps the font it has
  }
  SendMessageW(wnd_, WM_SETFONT, reinterpret_cast<WPARAM>(scaled.get() ? scaled.get() : made_font_),
               TRUE);
  // The bar has let go of the font it showed before: that may be deleted.
  scaled_font_ = std::move(scaled);
  made_dpi_ = made_dpi;
  dpi_ = dpi;
  lay_out_again();
}

}  // namespace lumora
