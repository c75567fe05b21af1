// What the view's layout engine asks of its window: repainting, the two
// scroll bars and moving pixels. The view window implements it over its
// HWND; tests record the calls.
#pragma once

#include <windows.h>

namespace scrivel {
namespace view {

class ViewSurface {
 public:
  // Marks rect for repainting; null: the whole client area.
  virtual void invalidate(const RECT* rect) = 0;
  virtual void validate(const RECT& rect) = 0;
  // Paints what is marked, now.
  virtual void update() = 0;
  // SB_HORZ or SB_VERT; the bar is redrawn.
  virtual void set_scroll_info(int bar, const SCROLLINFO& info) = 0;
  // The thumb position while the user drags it (32 bits, not the 16 of the
  // scroll message).
  virtual int track_pos(int bar) = 0;
  // Moves the client area's pixels by dx, dy within clip (null: all of it)
  // and marks what is exposed for repainting.
  virtual void scroll_content(int dx, int dy, const RECT* clip) = 0;

 protected:
  ~ViewSurface() = default;
};

}  // namespace view
}  // namespace scrivel
