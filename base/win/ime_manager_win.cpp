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

wchar_t* read_composition_result(HIMC context, CompositionStringGetter get, int* count) {
  *count = 0;
  LONG bytes = get(context, GCS_RESULTSTR, nullptr, 0);
  if (bytes < 2) return nullptr;  // no result (0), or an error code
  const int units = bytes / 2;
  wchar_t* result = new wchar_t[units + 1];
  LONG copied = get(context, GCS_RESULTSTR, result, static_cast<DWORD>(units) * 2);
  // The copy reports what it wrote, which cannot be trusted to match the
  // size reported before: take it, bounded by the room, or nothing on error.
  if (copied <= 0) {
    delete[] result;
    return nullptr;
  }
  *count = copied / 2 < units ? copied / 2 : units;
  result[*count] = L'\0';
  return result;
}

wchar_t* IMEManager::get_result(HWND wnd, int* count) {
  *count = 0;
  HIMC context = ImmGetContext(wnd);
  if (!context) return nullptr;
  wchar_t* result = read_composition_result(context, &ImmGetCompositionStringW, count);
  ImmReleaseContext(wnd, context);
  return result;
}

}  // namespace zevo
