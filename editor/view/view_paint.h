// Painting the view: on every WM_PAINT the invalid rectangle is repainted,
// the line-number area left of the text zone and the text zone itself, all
// through the painter's device context.
//
//   prepare_paint       rectangle, scroll state, selection ──► PaintInfo
//   paint_line_numbers  background, separator, one number per line
//   paint_text          run by run in the colours of the attribute bytes,
//                       marks, the selection inverted over the drawn text,
//                       background after each row and below the document
//
// Nothing is erased beforehand: every pixel of the rectangle is filled by
// exactly these steps (the text is drawn with a transparent background), so
// repainting does not flicker. Nothing is kept between paints except the
// painter's width cache with the font slot of each unit, and the fallback
// fonts the slots name, which measuring fills.
#pragma once

#include "editor/doc/doc_impl.h"
#include "editor/view/painter.h"
#include "editor/view/view_impl.h"
#include "editor/view/vpos.h"

#include <cstdint>

#include <windows.h>

namespace scrivel {
namespace view {

// The selection as the cursor orders it: start before end.
struct PaintSelection {
  bool any = false;
  VPos start, end;
};

// The selection fields of a PaintInfo without a selection: no row lies
// between them.
constexpr int32_t kNoSelection = 0x7FFFFFFF;

// One paint request in the coordinates the steps work in. Text x is pixels
// from the start of a row; client x = x_origin + text x.
struct PaintInfo {
  RECT rc;                 // the invalid rectangle
  int64_t x_origin;        // client x of text x 0: text_zone.left - hscroll
  int64_t x_min;           // rc.left in text x
  int64_t x_max;           // rc.right in text x
  int32_t y_min;           // client y of first_line's first row (may be negative)
  int32_t y_max;           // the lower of rc.bottom and the y below the document's last row
  uint32_t first_line;     // the first line reaching into rc
  int32_t sel_x1, sel_x2;  // client x of the selection's start and end
  int32_t sel_y1, sel_y2;  // client y of the rows of the selection's start and end
};

// The view's painter. On the screen the canvas's painter always comes from a
// GdiPainterFactory (or another factory of Painters), so the TextMetrics the
// canvas hands out is a Painter: the cast is sound for such views only.
inline Painter& canvas_painter(ViewImpl& view) {
  return static_cast<Painter&>(view.canvas().painter());
}

PaintInfo prepare_paint(const ViewImpl& view, const PaintSelection& selection, const RECT& rc);

// The line-number area part of rc: background, the separator line and the
// number of every line on its first row, right-aligned.
void paint_line_numbers(const ViewImpl& view, Painter& painter, const PaintInfo& info);

// The text zone part of rc.
void paint_text(const ViewImpl& view, doc::DocImpl& doc, Painter& painter, const PaintInfo& info);

// Repaints rc of view, the view of doc, with painter (the view's own:
// canvas_painter(view)), selection shown inverted. Only pixels inside rc are
// touched; the device context's clip region is left as it was found.
void paint_view(ViewImpl& view, doc::DocImpl& doc, Painter& painter,
                const PaintSelection& selection, const RECT& rc);

}  // namespace view
}  // namespace scrivel
