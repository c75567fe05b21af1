// The window's saved rectangle brought onto a monitor, window-free: a
// settings file may hold any numbers (a monitor since unplugged, a hand
// edit, WndX=2147483647), and a window that starts where no one can see it
// cannot be reached, not even to close it with Alt+F4.
//
//   work area                      saved, off to the right
//   +-----------------------+
//   |              +------+ |  <-  +------+
//   |              |      | |      |      |
//   +-----------------------+      +------+
//   moved just far enough to lie inside; its size kept when it fits
#pragma once

namespace lumora {

// A rectangle of the screen by its top left corner and its size, in pixels.
struct WindowBox {
  int x, y, width, height;
};

// The right (or bottom) edge start + extent, saturated to the int range, for
// the platform's RECT of a box whose numbers came from a file.
int far_edge(int start, int extent);

// The box the window starts in, given its saved box and the work area of the
// monitor nearest to it (the screen without the task bar): a box that lies
// wholly inside the work area is kept exactly; otherwise a size larger than
// the work area shrinks to it, a size of 0 or less (never stored for a real
// window) becomes three quarters of it, and the box moves just far enough
// to lie inside. Any int input gives a box inside the work area, without
// overflow.
WindowBox fit_window(WindowBox saved, WindowBox work_area);

}  // namespace lumora
