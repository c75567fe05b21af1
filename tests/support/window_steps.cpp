/*
 * Helpers for window tests: one empties the calling thread's message queue without waiting for
 * more, the others derive a settings path and a control's kind.
 */
#include "tests/support/window_steps.h"

namespace lumora_test {

void pump_messages() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

std::wstring settings_beside_program() {
  wchar_t exe[MAX_PATH];
  GetModuleFileNameW(nullptr, exe, MAX_PATH);
  std::wstring path(exe);
  // Swaps a four-character extension: C:\t\a.exe gives C:\t\a.ini.
  return path.substr(0, path.size() - 4) + L".ini";
}

std::wstring control_kind(HWND control) {
  wchar_t name[64] = {};
  GetClassNameW(control, name, 64);
  if (lstrcmpiW(name, L"Button") != 0) return name;
  // The type bits hold one number, not separate flags, so they are masked out and compared whole.
  switch (GetWindowLongW(control, GWL_STYLE) & BS_TYPEMASK) {
    case BS_AUTORADIOBUTTON:
      return L"radio";
    case BS_AUTOCHECKBOX:
      return L"check";
    case BS_PUSHBUTTON:
      return L"push";
    case BS_DEFPUSHBUTTON:
      return L"default";
    case BS_GROUPBOX:
      return L"group";
    default:
      return L"other button";
  }
}

}  // namespace lumora_test
