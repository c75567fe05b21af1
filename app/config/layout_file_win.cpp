// The screen's side of the layout files: its dots per inch, asked of the
// screen's DC, and a layout file read for it.
#include "app/config/layout_file.h"

#include "base/win/scoped_gdi.h"

#include <windows.h>

namespace lumora {

int screen_logpixels_y() {
  const zevo::AutoReleaseDC screen(nullptr);
  const int dpi = screen.get() ? GetDeviceCaps(screen.get(), LOGPIXELSY) : kStandardLogPixelsY;
  return dpi > 0 ? dpi : kStandardLogPixelsY;
}

bool read_layout_file(const wchar_t* path, Layout& layout) {
  return read_layout_file(path, layout, screen_logpixels_y());
}

}  // namespace lumora
