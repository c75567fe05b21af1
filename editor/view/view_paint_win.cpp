// Preparing a paint request and sending its parts to the two painting steps.
#include "editor/view/view_paint.h"

#include "base/win/scoped_gdi.h"

#include <algorithm>

namespace scrivel {
namespace view {

namespace {

int32_t clamp32(int64_t v) {
  return static_cast<int32_t>(std::min<int64_t>(std::max<int64_t>(v, INT32_MIN), INT32_MAX));
}

}  // namespace

PaintInfo prepare_paint(const ViewImpl& view, const PaintSelection& selection, const RECT& rc) {
  const int64_t h = view.canvas().painter().height();
  const RECT& zone = view.canvas().text_zone();
  PaintInfo info = {};
  info.rc = rc;
  info.first_line = 0;

  // The y just below the last row of the document.
  const int64_t below = h * (int64_t{view.row_count()} - view.vscroll().nPos);
  if (rc.top >= below) {
    info.y_min = rc.top;
    info.y_max = clamp32(below);
  } else {
    const int64_t t = rc.top / h;
    const uint32_t last = view.wraps().size() - 1;
    uint32_t i = view.top_line();
    int64_t r = -int64_t{view.top_row()};
    while (i < last && r + view.rows(i) <= t)
      r += view.rows(i++);
    info.first_line = i;
    info.y_min = clamp32(h * r);
    info.y_max = clamp32(std::min<int64_t>(rc.bottom, below));
  }

  info.x_origin = int64_t{zone.left} - view.hscroll().nPos;
  info.x_min = rc.left - info.x_origin;
  info.x_max = rc.right - info.x_origin;

  if (selection.any) {
    const int64_t top = view.vscroll().nPos;
    info.sel_x1 = clamp32(info.x_origin + selection.start.x);
    info.sel_x2 = clamp32(info.x_origin + selection.end.x);
    info.sel_y1 = clamp32((int64_t{selection.start.view_row} - top) * h);
    info.sel_y2 = clamp32((int64_t{selection.end.view_row} - top) * h);
  } else {
    info.sel_x1 = info.sel_x2 = info.sel_y1 = info.sel_y2 = kNoSelection;
  }
  return info;
}

void paint_view(ViewImpl& view, doc::DocImpl& doc, Painter& painter,
                const PaintSelection& selection, const RECT& rc) {
  const PaintInfo info = prepare_paint(view, selection, rc);
  const RECT& zone = view.canvas().text_zone();
  HDC dc = painter.dc();
  // The paint narrows the clip to rc and, while drawing text, to the text
  // zone; whatever clip the DC had comes back at the end.
  zevo::AutoRestoreClip saved_clip(dc);
  // The steps fill whole rows and runs, which may reach past rc; the window
  // clips to the invalid region anyway, this keeps any other DC inside rc.
  IntersectClipRect(dc, rc.left, rc.top, rc.right, rc.bottom);
  if (rc.right <= zone.left) {
    paint_line_numbers(view, painter, info);
  } else if (rc.left >= zone.left) {
    paint_text(view, doc, painter, info);
  } else {
    paint_line_numbers(view, painter, info);
    // A run entered left of the zone must not draw over the numbers.
    IntersectClipRect(dc, zone.left, zone.top, zone.right, zone.bottom);
    paint_text(view, doc, painter, info);
  }
}

}  // namespace view
}  // namespace scrivel
