// The status bar and combo box wrappers.
#include "base/win/controls.h"

#include "base/app.h"

#include <commctrl.h>

namespace zevo {

namespace {

// The size grip's room at the right end of a bar whose parent can be sized.
constexpr int kGripWidth = 15;

}  // namespace

StatusBar::StatusBar() {
  app().init_module(App::kCommonControls);
}

bool StatusBar::pre_translate(MSG*) {
  return false;
}

bool StatusBar::create(HWND parent) {
  HWND bar = CreateStatusWindowW(WS_CHILD | WS_VISIBLE | SBARS_SIZEGRIP, L"", parent, kControlId);
  if (!bar) return false;
  wnd_ = bar;
  visible_ = true;
  auto_resize(false);
  return true;
}

int StatusBar::auto_resize(bool maximised) {
  // The bar places and sizes itself from its parent on WM_SIZE; the
  // arguments are not used.
  SendMessageW(wnd_, WM_SIZE, 0, 0);
  RECT r;
  if (!GetWindowRect(wnd_, &r)) return 0;
  width_ = r.right - r.left;
  if (!maximised) width_ -= kGripWidth;
  return visible_ ? r.bottom - r.top : 0;
}

bool ComboBox::pre_translate(MSG*) {
  return false;
}

void ComboBox::select(const wchar_t* text) {
  // -1: search the whole list from its first item.
  LRESULT index = SendMessageW(wnd_, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                               reinterpret_cast<LPARAM>(text));
  if (index != CB_ERR) SendMessageW(wnd_, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

}  // namespace zevo
