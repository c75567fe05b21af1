// The engine behind the view window: for every document line its display
// rows (its WLine), the total row count, the scroll state of both bars and
// the top of the window, and the conversions between document positions,
// view positions and client points.
//
//   DocImpl ──events──► ViewImpl ──owns──► Canvas ──owns──► painter (TextMetrics)
//                          │  ├──owns──► wraps (WrapTable: one WLine per line)
//                          │  ├──────► surface (ViewSurface: the window; not owned)
//                          │  └──────► cursor (ViewCursor; not owned, may be absent)
//
// Invariants between document events:
//   wraps.size() == doc.line_count();  row_count == the sum of the rows;
//   vscroll.nPos == row_of_line(top_line) + top_row, 0 <= top_row < rows(top_line).
//
// Window-free: every measurement goes through the painter's TextMetrics and
// every window call through the ViewSurface.
#pragma once

#include "base/object.h"
#include "editor/doc/doc_impl.h"
#include "editor/doc/dpos.h"
#include "editor/view/canvas.h"
#include "editor/view/view_cursor.h"
#include "editor/view/view_surface.h"
#include "editor/view/vpos.h"
#include "editor/view/wrap_table.h"

#include <cstdint>

#include <windows.h>

namespace scrivel {
namespace view {

// What a change makes the view repaint.
enum RedrawKind {
  kRedrawLineNumbers = 0,  // the line-number area
  kRedrawLine = 1,         // from the changed position to the end of its line's rows
  kRedrawAfter = 2,        // from the changed position to the bottom of the window
  kRedrawAll = 3           // the whole window
};

class ViewImpl : public zevo::Object {
 public:
  // A view of doc in a client area of the given size, drawn with factory's
  // painter for config, through surface.
  ViewImpl(doc::DocImpl& doc, PainterFactory& factory, const VConfig& config, ViewSurface& surface,
           int client_width, int client_height);
  ViewImpl(const ViewImpl&) = delete;
  ViewImpl& operator=(const ViewImpl&) = delete;
  ~ViewImpl() override;

  // The caret and selection to keep informed (not owned; null: none).
  void set_cursor(ViewCursor* cursor) { cursor_ = cursor; }

  // A document change (see DocEvHandler::on_text_update). While the
  // document is busy with a macro, only the rows of the changed lines and
  // the top are kept right; the widest line, the line-number area, the bars
  // and the picture wait for on_busy_end, so that replacing thousands of
  // places costs one repaint, not one per place.
  void on_text_update(const DPos& s, const DPos& e, const DPos& e2, bool reparsed, bool normal);
  // Paints what is marked for repainting, now (nothing when nothing is).
  void paint_now() { surface_.update(); }
  // The macro has ended: what waited is done once.
  void on_busy_end();
  // Before a change that adds `count` lines from index `at` on: room for
  // their records (see DocEvHandler::reserve_lines), so that on_text_update
  // never runs out of memory for them. A row array that cannot grow leaves
  // the rest of its line as one long row, wrapped again from the next
  // change on (rows_short).
  bool reserve_lines(uint32_t at, uint32_t count);
  // True while a line shows fewer rows than its wrapping asks, for want of
  // memory.
  bool rows_short() const { return rows_short_; }
  // After a new wrap type, line-number display or configuration: every line
  // is wrapped again and the top row moves to the first row of the top line.
  void relayout();
  // After the canvas saw a new client size; rewrap: what it returned.
  void on_resized(bool rewrap);
  // After a font change: every line's width is measured again (relayout follows).
  void measure_all_lines();
  // Rows break between words (line_breaking.h) instead of at any unit, in
  // both wrapping modes; off at first. relayout follows a change.
  void set_break_words(bool on) { break_words_ = on; }
  bool break_words() const { return break_words_; }

  // While held, the scroll bars keep what they show and the ranges are only
  // kept here: a file loading in chunks changes them a hundred times, and a
  // bar set anew costs about 10 ms under Wine. show_scroll_bars puts the
  // ranges on the bars now; releasing does it too.
  void hold_scroll_bars(bool held);
  void show_scroll_bars();

  // Scroll-bar requests (SB_* codes) and the mouse wheel (signed delta).
  void on_hscroll(int code);
  void on_vscroll(int code);
  void on_wheel(short delta);
  // The caret is kept this many letters from the right edge, without
  // wrapping.
  static constexpr int kRightMarginLetters = 4;
  // Scrolls so that v is visible: a row above or below the window to the
  // nearest edge. With keep_margin and without wrapping, a place within
  // kRightMarginLetters (at most a quarter of the width) of the right edge
  // or past it goes a quarter of the width further, so that the caret
  // stays a margin away from the edge; otherwise a place past the right
  // edge comes one letter inside it (the mouse's moves: a click near the
  // edge does not move the text under the pointer).
  void scroll_to(const VPos& v, bool keep_margin = true);
  // The same, but when v's row is out of sight it comes to the middle of
  // the window rather than to its edge: a found match is seen with the text
  // around it.
  void scroll_to_centre(const VPos& v);
  // Moves the view by dx pixels and dy rows (dy already within range);
  // update: paint the exposed part at once.
  void scroll_view(int dx, int dy, bool update);
  // Moves the top by dy rows (clamped to the range).
  void scroll_rows(int dy, bool tracking);
  // Marks what a change of kind k at p makes stale, after updating the bars.
  void redraw(RedrawKind k, const DPos& p = DPos());

  // d corrected into the text in place, then its view position, walking from
  // base when one is given (the nearer of it and the two ends of the text).
  void to_vpos(DPos& d, VPos& v, const VPos* base = nullptr) const;
  // The position at client point (x, y). line_mode: whole lines, as a drag
  // in the line-number area selects them.
  void point_to_vpos(int x, int y, VPos& v, bool line_mode) const;
  // The absolute row of line l's first row.
  uint32_t row_of_line(uint32_t l) const;
  // The width of line l's last row.
  int last_row_width(uint32_t l) const;
  // The width of n units at p, tabs by the tab rule from x 0.
  int measure(const wchar_t* p, uint32_t n) const;
  // The same, tabs by the tab rule from x0 (units that follow x0 pixels of
  // the same row).
  int measure_from(int x0, const wchar_t* p, uint32_t n) const;

  Canvas& canvas() { return canvas_; }
  const Canvas& canvas() const { return canvas_; }
  const WrapTable& wraps() const { return wraps_; }
  uint32_t row_count() const { return row_count_; }
  uint32_t text_width() const { return text_width_; }
  const SCROLLINFO& hscroll() const { return hscroll_; }
  const SCROLLINFO& vscroll() const { return vscroll_; }
  uint32_t top_line() const { return top_line_; }
  int32_t top_row() const { return top_row_; }
  unsigned rows(uint32_t line) const { return wraps_[line].rows(); }

 private:
  // Wrapping (view_wrap.cpp).
  void wrap_line(const wchar_t* p, uint32_t n, WLine& w, uint32_t s);
  bool insert_lines(uint32_t a, uint32_t b);
  bool remove_lines(uint32_t a, uint32_t b);
  // p, e, e2: the change (see on_text_update).
  int rewrap_line(const DPos& p, const DPos& e, const DPos& e2);
  void rewrap_all();
  void compute_text_width();
  uint32_t wrap_limit() const { return static_cast<uint32_t>(canvas_.wrap_width()); }
  bool wrapping() const { return canvas_.wrap_type() != kNoWrap; }

  // Updates after edits (view_update.cpp).
  // on_text_update's work, between the hold and the release of the moves.
  void apply_text_update(const DPos& s, const DPos& e, const DPos& e2, bool reparsed, bool normal);
  RedrawKind adjust_top_after_edit(const DPos& s, const DPos& e, const DPos& e2);
  // Re-wraps what the change touched; true when the widest line may have
  // shrunk or gone (without wrapping), so that the text width needs a scan.
  bool rewrap_changed_lines(const DPos& s, const DPos& e, const DPos& e2);
  void invalidate_from(const DPos& q, bool after);
  // The line-number area from line l's first row down; nothing when the
  // line starts below the window.
  void invalidate_numbers_from(uint32_t l);

  // Scrolling (view_scroll.cpp).
  bool update_scroll_ranges();
  void apply_scroll_info();
  void set_top_line(uint32_t l);
  void invalidate(LONG left, LONG top, LONG right, LONG bottom);

  // Walking rows (view_coords.cpp): the line holding absolute row `row`, and
  // that row inside it, walking from the nearest of the start, the end and
  // the given line whose first row is base_first_row.
  void locate_row(uint32_t row, uint32_t base_line, uint32_t base_first_row, uint32_t& line,
                  uint32_t& row_in_line) const;
  // The first row of line l, walking from the nearest of the two ends and
  // the given line.
  uint32_t first_row_of(uint32_t l, uint32_t base_line, uint32_t base_first_row) const;

  doc::DocImpl& doc_;  // not owned
  Canvas canvas_;
  ViewCursor* cursor_ = nullptr;  // not owned
  WrapTable wraps_;
  uint32_t row_count_ = 0;
  uint32_t text_width_ = 0;
  ViewSurface& surface_;  // not owned: the window
  SCROLLINFO hscroll_;    // pixels
  SCROLLINFO vscroll_;    // rows
  uint32_t top_line_ = 0;
  int32_t top_row_ = 0;
  bool rows_short_ = false;   // see rows_short(); the next relayout clears it
  bool bars_held_ = false;    // see hold_scroll_bars
  bool break_words_ = false;  // see set_break_words
  // The horizontal range's end that scroll_to asked for beyond the widest
  // line; 0 once the view scrolled left again.
  int ahead_room_ = 0;
  // What changes made while the document was busy left to on_busy_end.
  struct Deferred {
    bool any = false;         // a change arrived
    bool text_width = false;  // the widest line may have shrunk
    bool line_count = false;  // lines came or went
  } deferred_;
};

}  // namespace view
}  // namespace scrivel
