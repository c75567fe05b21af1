#include "app/main/work_input.h"

namespace lumora {

WorkInput work_input(UINT message, WPARAM wp) {
  if (message == WM_KEYDOWN && wp == VK_ESCAPE) return WorkInput::kStop;
  // WM_KEYDOWN up to WM_UNICHAR (characters, system keys, Alt+F4 and the
  // menu's keys among them), and the input methods' messages.
  if (message >= WM_KEYFIRST && message <= WM_KEYLAST) return WorkInput::kIgnore;
  if (message >= WM_IME_STARTCOMPOSITION && message <= WM_IME_KEYLAST) return WorkInput::kIgnore;
  if (message == WM_IME_CHAR || message == WM_IME_KEYDOWN || message == WM_IME_KEYUP)
    return WorkInput::kIgnore;
  // Every button of the client area; moves and the wheel lie outside.
  if ((message >= WM_LBUTTONDOWN && message <= WM_MBUTTONDBLCLK) ||
      (message >= WM_XBUTTONDOWN && message <= WM_XBUTTONDBLCLK))
    return WorkInput::kIgnore;
  // A button on the frame: wParam is where (HTCAPTION, HTRIGHT, ...).
  if (message >= WM_NCLBUTTONDOWN && message <= WM_NCXBUTTONDBLCLK && message != WM_NCMOUSEMOVE) {
    if (wp == HTMENU || wp == HTSYSMENU) return WorkInput::kIgnore;
    // The right button on the caption opens the system menu.
    if (message >= WM_NCRBUTTONDOWN && message <= WM_NCRBUTTONDBLCLK) return WorkInput::kIgnore;
  }
  return WorkInput::kPass;
}

}  // namespace lumora
