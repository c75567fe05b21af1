// Wrappers of the input-method manager calls.
#include "base/win/ime_manager.h"

#include <imm.h>

namespace zevo {

void IMEManager::set_font(HWND wnd, const LOGFONTW& font) {
  AutoReleaseImmContext context(wnd);
  if (!context.get()) return;
  LOGFONTW copy = font;  // the call takes a non-const pointer
  ImmSetCompositionFontW(context.get(), &copy);
}

void IMEManager::set_pos(HWND wnd, int x, int y) {
  AutoReleaseImmContext context(wnd);
  if (!context.get()) return;
  COMPOSITIONFORM form = {};
  form.dwStyle = CFS_POINT;
  form.ptCurrentPos.x = x;
  form.ptCurrentPos.y = y;
  ImmSetCompositionWindow(context.get(), &form);
}

std::unique_ptr<wchar_t[]> read_composition_result(HIMC context, CompositionStringGetter get,
                                                   int* count) {
  *count = 0;
  LONG bytes = get(context, GCS_RESULTSTR, nullptr, 0);
  if (bytes < 2) return nullptr;  // no result (0), or an error code
  const int units = bytes / 2;
  auto result = std::make_unique<wchar_t[]>(units + 1);
  LONG copied = get(context, GCS_RESULTSTR, result.get(), static_cast<DWORD>(units) * 2);
  // The copy reports what it wrote, which cannot be trusted to match the
  // size reported before: take it, bounded by the room, or nothing on error.
  if (copied <= 0) return nullptr;
  *count = copied / 2 < units ? copied / 2 : units;
  result[*count] = L'\0';
  return result;
}

std::unique_ptr<wchar_t[]> IMEManager::get_result(HWND wnd, int* count) {
  *count = 0;
  AutoReleaseImmContext context(wnd);
  if (!context.get()) return nullptr;
  return read_composition_result(context.get(), &ImmGetCompositionStringW, count);
}

}  // namespace zevo
