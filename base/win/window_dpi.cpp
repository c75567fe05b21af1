/*
 * Finds a window's DPI through GetDpiForWindow where user32.dll has it, else from the screen's
 * device context.
 */
#include "base/win/window_dpi.h"

#include "base/win/scoped_gdi.h"

namespace zevo {

namespace {

using GetDpiForWindowFn = UINT(WINAPI*)(HWND);

// Looked up by name because a static import would stop the program from loading where the function
// is absent; null there.
GetDpiForWindowFn get_dpi_for_window() {
  // Looked up once: the answer cannot change while the process runs.
  static const GetDpiForWindowFn fn = reinterpret_cast<GetDpiForWindowFn>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
  return fn;
}

}  // namespace

int system_dpi() {
  AutoReleaseDC screen(nullptr);
  const int dpi = screen.get() ? GetDeviceCaps(screen.get(), LOGPIXELSY) : 0;
  return dpi > 0 ? dpi : kStandardDpi;
}

int window_dpi(HWND window) {
  if (GetDpiForWindowFn fn = get_dpi_for_window()) {
    // A null window or an answer of 0 falls through to system_dpi().
    const int dpi = window ? static_cast<int>(fn(window)) : 0;
    if (dpi > 0) return dpi;
  }
  return system_dpi();
}

}  // namespace zevo
