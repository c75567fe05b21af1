// The window's zoom: a percentage of the document type's font size that
// belongs to one window and is never stored. It moves in steps of 10%
// between 10% and 500%, as Windows Notepad's does: every step shows as a
// round number in the status bar, the keys and the wheel move by the same
// step, and the layout's size stays 100% whatever it is (a ladder of point
// sizes fits one base size only and would make the steps uneven).
//
//   10% ... 90% 100% 110% ... 500%     Ctrl+Minus <- Ctrl+0 -> Ctrl+Plus
//                 ^ the layout's size    one wheel notch (120) = one step
#pragma once

#include "base/string.h"

namespace lumora {

constexpr int kZoomDefault = 100;
constexpr int kZoomStep = 10;
constexpr int kZoomMin = 10;
constexpr int kZoomMax = 500;

// The percentage `steps` steps away from percent (negative: out), clamped to
// the range; a percent off the steps first moves to the nearest step in the
// direction taken.
int zoom_by(int percent, int steps);

// A font height (LOGFONTW::lfHeight, pixels, negative for the character
// height) at the zoom: its sign kept, at least 1 pixel when it was not 0 (0
// leaves the height to the font system at any zoom).
int zoomed_height(int height, int percent);

// The status bar's text: "150%", empty at 100%.
zevo::String zoom_text(int percent);

// The wheel's deltas gathered into whole notches of WHEEL_DELTA (120), so
// that a fine-grained wheel zooms by one step per notch too.
class WheelNotches {
 public:
  // The whole notches that delta completes (negative: towards the user).
  int add(int delta);

 private:
  int rest_ = 0;
};

}  // namespace lumora
