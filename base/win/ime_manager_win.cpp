// Wrappers of the input-method manager calls.
#include "base/win/ime_manager.h"

#include <imm.h>

namespace zevo {

void IMEManager::set_font(HWND wnd, const LOGFONTW& font) {
  HIMC context = ImmGetContext(wnd);
  if (!context) return;
  LOGFONTW copy = font;  // the call takes a non-const pointer
  ImmSetCompositionFontW(context, &copy);
  ImmReleaseContext(wnd, context);
}

void IMEManager::set_pos(HWND wnd, int x, int y) {
  HIMC context = ImmGetContext(wnd);
  if (!context) return;
  COMPOSITIONFORM form = {};
  form.dwStyle = CFS_POINT;
  form.ptCurrentPos.x = x;
  form.ptCurrentPos.y = y;
  ImmSetCompositionWindow(context, &form);
  ImmReleaseContext(wnd, context);
}

wchar_t* IMEManager::get_result(HWND wnd, int* count) {
  *count = 0;
  HIMC context = ImmGetContext(wnd);
  if (!context) return nullptr;
  wchar_t* result = nullptr;
  LONG bytes = ImmGetCompositionStringW(context, GCS_RESULTSTR, nullptr, 0);
  if (bytes > 0) {
    result = new wchar_t[bytes / 2 + 1];
    ImmGetCompositionStringW(context, GCS_RESULTSTR, result, bytes);
    *count = bytes / 2;
    result[*count] = L'\0';
  }
  ImmReleaseContext(wnd, context);
  return result;
}

}  // namespace zevo
