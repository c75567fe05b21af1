// The common part of windows and dialogs: placement, foreground and the
// message loop.
#include "base/win/window.h"

#include "base/app.h"

namespace zevo {

void Window::center_on(HWND other) {
  RECT mine;
  if (!GetWindowRect(wnd_, &mine)) return;
  RECT target;
  if (other) {
    if (!GetWindowRect(other, &target)) return;
  } else if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &target, 0)) {
    return;
  }
  int x = target.left + ((target.right - target.left) - (mine.right - mine.left)) / 2;
  int y = target.top + ((target.bottom - target.top) - (mine.bottom - mine.top)) / 2;
  SetWindowPos(wnd_, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

void Window::bring_to_front() {
  if (!is_new_shell()) {
    SetForegroundWindow(wnd_);
    return;
  }
  // Newer shells let only the foreground thread hand the foreground on; with
  // the input of both threads joined, this thread counts as that thread.
  DWORD self = GetCurrentThreadId();
  DWORD front = GetWindowThreadProcessId(GetForegroundWindow(), nullptr);
  bool joined = front != 0 && front != self && AttachThreadInput(self, front, TRUE);
  SetForegroundWindow(wnd_);
  if (joined) AttachThreadInput(self, front, FALSE);
  BringWindowToTop(wnd_);
}

int Window::run_message_loop() {
  if (!wnd_) return -1;  // nothing would ever post the quit message
  ends_loop_ = true;
  MSG msg = {};
  // GetMessageW gives -1 only for a bad window argument, never for null;
  // stop on it all the same rather than spin.
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    if (!pre_translate(&msg)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  }
  ends_loop_ = false;
  return msg.message == WM_QUIT ? static_cast<int>(msg.wParam) : -1;
}

}  // namespace zevo
