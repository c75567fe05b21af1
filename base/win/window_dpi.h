// The dots per inch a window is shown at. Lumora is aware of each monitor's
// DPI: a window on a 144-DPI monitor draws its text 1.5 times as tall as on
// a 96-DPI one, and Windows tells it with WM_DPICHANGED when it moves from
// one to the other. GetDpiForWindow exists from Windows 10 1607 on; before
// that (and under Wine) the screen's DPI is every window's.
#pragma once

#include <windows.h>

namespace zevo {

constexpr int kStandardDpi = 96;

// The DPI of the screen as a whole (the one the program started with).
int system_dpi();
// The DPI of window's monitor (system_dpi() where the system cannot say).
int window_dpi(HWND window);

}  // namespace zevo
