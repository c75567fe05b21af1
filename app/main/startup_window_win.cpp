/*
 * Joins file name, character set and line number into one text, which a plain window shows as its
 * title and paints in its client area. start_up has to succeed before show_up; the message loop
 * then runs until WM_DESTROY posts the quit message. The window keeps a pointer to its object,
 * through which window_proc reads the text and clears the handle.
 */
#include "app/main/startup_window_win.h"

#include "base/app.h"

namespace {
const wchar_t kClassName[] = L"Lumora StartupWnd";
}  // namespace

StartupWindow::~StartupWindow() {
  // A window the user closed has already set wnd_ to null in WM_DESTROY, so it is not destroyed
  // twice.
  if (wnd_) DestroyWindow(wnd_);
}

bool StartupWindow::start_up(const zevo::Path& file, int charset, int line) {
  summary_.set_text(L"Lumora - ");
  if (file.length() > 0) {
    summary_.append(file.c_str(), file.length());
  } else {
    summary_.append(L"(untitled)", 10);
  }
  zevo::String number;
  number.set_int(charset);
  summary_.append(L" [charset ", 10);
  summary_.append(number.c_str(), number.length());
  number.set_int(line);
  summary_.append(L", line ", 7);
  summary_.append(number.c_str(), number.length());
  summary_.append(L']');

  WNDCLASSEXW wc = {};
  wc.cbSize = sizeof(wc);
  wc.lpfnWndProc = window_proc;
  wc.hInstance = zevo::app().instance();
  wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  wc.lpszClassName = kClassName;
  RegisterClassExW(&wc);  // fails harmlessly when already registered

  wnd_ = CreateWindowExW(0, kClassName, summary_.c_str(), WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                         CW_USEDEFAULT, 640, 200, nullptr, nullptr, zevo::app().instance(), this);
  return wnd_ != nullptr;
}

void StartupWindow::show_up() {
  ShowWindow(wnd_, SW_SHOWNORMAL);
  UpdateWindow(wnd_);
}

void StartupWindow::run_message_loop() {
  MSG msg;
  // GetMessageW gives 0 for WM_QUIT and -1 on an error; both end the loop.
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

LRESULT CALLBACK StartupWindow::window_proc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lp);
    SetWindowLongPtrW(wnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  // Null for messages sent before WM_NCCREATE, such as WM_GETMINMAXINFO, hence the checks below.
  auto* self = reinterpret_cast<StartupWindow*>(GetWindowLongPtrW(wnd, GWLP_USERDATA));
  switch (msg) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(wnd, &ps);
      RECT area;
      GetClientRect(wnd, &area);
      if (self) DrawTextW(dc, self->summary_.c_str(), self->summary_.length(), &area, DT_LEFT);
      EndPaint(wnd, &ps);
      return 0;
    }
    case WM_DESTROY:
      if (self) self->wnd_ = nullptr;
      PostQuitMessage(0);
      return 0;
  }
  return DefWindowProcW(wnd, msg, wp, lp);
}
