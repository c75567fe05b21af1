#include "app/search/dialog_placement.h"

namespace lumora {
namespace {

// Room left between the match and the dialog's edge, in pixels: enough that
// the selection's outline is not lost against the dialog's frame.
constexpr LONG kGap = 8;

RECT moved_to(const RECT& r, LONG top) {
  return RECT{r.left, top, r.right, top + (r.bottom - r.top)};
}

bool intersect(const RECT& a, const RECT& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

}  // namespace

RECT dialog_off_match(const RECT& dialog, const RECT& match, const RECT& work) {
  if (!intersect(dialog, match)) return dialog;
  const LONG height = dialog.bottom - dialog.top;
  const LONG above_top = match.top - kGap - height;
  const LONG below_top = match.bottom + kGap;
  const bool above_fits = above_top >= work.top;
  const bool below_fits = below_top + height <= work.bottom;
  LONG top;
  if (above_fits && below_fits) {
    top = dialog.top - above_top <= below_top - dialog.top ? above_top : below_top;
  } else if (above_fits) {
    top = above_top;
  } else if (below_fits) {
    top = below_top;
  } else {
    // Neither fits: the side with more room, as far as the work area goes.
    top = match.top - work.top >= work.bottom - match.bottom ? work.top : work.bottom - height;
  }
  return moved_to(dialog, top);
}

}  // namespace lumora
