// The system input method: the process-wide IMEManager.
#include "editor/view/input_method.h"

#include "base/win/ime_manager.h"

namespace scrivel {
namespace view {

void SystemInputMethod::set_font(HWND wnd, const LOGFONTW& font) {
  zevo::ime().set_font(wnd, font);
}

void SystemInputMethod::set_pos(HWND wnd, int x, int y) {
  zevo::ime().set_pos(wnd, x, y);
}

std::unique_ptr<wchar_t[]> SystemInputMethod::get_result(HWND wnd, int* count) {
  return zevo::ime().get_result(wnd, count);
}

}  // namespace view
}  // namespace scrivel
