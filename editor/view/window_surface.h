// The view's ViewSurface over its window: repainting, the scroll bars and
// pixel moves go straight to the window's API.
#pragma once

#include "editor/view/view_surface.h"

#include <windows.h>

namespace scrivel {
namespace view {

class WindowSurface final : public ViewSurface {
 public:
  // wnd is not owned: the view window, which outlives the surface.
  explicit WindowSurface(HWND wnd) : wnd_(wnd) {}

  // Marks without erasing: the view paints its own background.
  void invalidate(const RECT* rect) override;
  void validate(const RECT& rect) override;
  void update() override;
  // Only what differs from the bar's last values reaches the window: a
  // scroll bar redraws itself synchronously on every SetScrollInfo (about
  // 10 ms a bar under Wine), and most edits leave both bars as they were.
  void set_scroll_info(int bar, const SCROLLINFO& info) override;
  // 0 when the bar has no scroll information.
  int track_pos(int bar) override;
  void scroll_content(int dx, int dy, const RECT* clip) override;

 private:
  HWND wnd_;  // not owned
  // What each bar (SB_HORZ 0, SB_VERT 1) was last given.
  SCROLLINFO last_[2] = {};
  bool given_[2] = {false, false};
};

}  // namespace view
}  // namespace scrivel
