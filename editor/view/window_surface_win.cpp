/*
 * Hands the view's repaint, scroll bar and pixel-scroll requests to Win32, keeping the last values
 * of the two window bars so that an unchanged set stops here.
 */
#include "editor/view/window_surface.h"

#include <windows.h>

namespace scrivel {
namespace view {

void WindowSurface::invalidate(const RECT* rect) {
  InvalidateRect(wnd_, rect, FALSE);
}

void WindowSurface::validate(const RECT& rect) {
  ValidateRect(wnd_, &rect);
}

void WindowSurface::update() {
  UpdateWindow(wnd_);
}

void WindowSurface::set_scroll_info(int bar, const SCROLLINFO& info) {
  SCROLLINFO copy = info;     // SetScrollInfo takes a non-const pointer
  copy.cbSize = sizeof copy;  // callers fill in the mask and the values only
  if (bar == SB_HORZ || bar == SB_VERT) {
    SCROLLINFO& last = last_[bar == SB_VERT];
    bool& given = given_[bar == SB_VERT];
    // fMask is compared as well because it decides which values count; nTrackPos is left out
    // because SetScrollInfo ignores it.
    if (given && last.fMask == copy.fMask && last.nMin == copy.nMin && last.nMax == copy.nMax &&
        last.nPage == copy.nPage && last.nPos == copy.nPos)
      return;
    last = copy;
    given = true;
  }
  SetScrollInfo(wnd_, bar, &copy, TRUE);
}

int WindowSurface::track_pos(int bar) {
  SCROLLINFO info = {};
  info.cbSize = sizeof info;
  info.fMask = SIF_TRACKPOS;
  if (!GetScrollInfo(wnd_, bar, &info)) return 0;
  return info.nTrackPos;
}

void WindowSurface::scroll_content(int dx, int dy, const RECT* clip) {
  // SW_INVALIDATE adds the strip that the move uncovers to the update region, so the next paint
  // fills it.
  ScrollWindowEx(wnd_, dx, dy, nullptr, clip, nullptr, nullptr, SW_INVALIDATE);
}

}  // namespace view
}  // namespace scrivel
