// Construction, and keeping the rows, the top of the window and the picture
// in step with the text: document events, re-layout and repainting.
#include "editor/view/view_impl.h"

#include "editor/doc/document.h"

#include <algorithm>

namespace scrivel {
namespace view {

ViewImpl::ViewImpl(doc::DocImpl& doc, PainterFactory& factory, const VConfig& config,
                   ViewSurface& surface, int client_width, int client_height)
    : doc_(doc),
      canvas_(factory, config, client_width, client_height),
      wraps_(40),
      surface_(surface) {
  insert_lines(0, doc_.line_count() - 1);
  hscroll_ = SCROLLINFO{};
  hscroll_.cbSize = sizeof hscroll_;
  hscroll_.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;  // hidden while not needed
  vscroll_ = SCROLLINFO{};
  vscroll_.cbSize = sizeof vscroll_;
  vscroll_.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;  // always there
  update_scroll_ranges();
}

ViewImpl::~ViewImpl() = default;

bool ViewImpl::rewrap_changed_lines(const DPos& s, const DPos& e, const DPos& e2) {
  int r = rewrap_line(s, e, e2);
  bool r1 = s.line != e.line ? remove_lines(s.line + 1, e.line) : true;
  bool r2 = s.line != e2.line ? insert_lines(s.line + 1, e2.line) : false;
  return r != 2 && !r2 && (r == 0 || !r1);
}

void ViewImpl::on_text_update(const DPos& s, const DPos& e, const DPos& e2, bool reparsed,
                              bool normal) {
  // The caret is placed before the change is marked for repainting; its
  // listener hears of it after.
  if (cursor_) cursor_->hold_moves();
  apply_text_update(s, e, e2, reparsed, normal);
  if (cursor_) cursor_->release_moves();
}

void ViewImpl::apply_text_update(const DPos& s, const DPos& e, const DPos& e2, bool reparsed,
                                 bool normal) {
  if (doc_.owner().is_busy()) {
    deferred_.any = true;
    if (rewrap_changed_lines(s, e, e2)) deferred_.text_width = true;
    if (e.line != e2.line) deferred_.line_count = true;
    adjust_top_after_edit(s, e, e2);  // arithmetic only: nothing is drawn
    // The cursor follows the text; it too leaves the window alone while busy.
    if (cursor_) cursor_->on_text_update(s, e, e2, normal);
    return;
  }
  // Rows cut short when memory ran out are wrapped again from the next
  // change on: by then there may be memory again (if not, they stay short).
  const bool was_short = rows_short_;
  if (rewrap_changed_lines(s, e, e2)) compute_text_width();
  RedrawKind k = adjust_top_after_edit(s, e, e2);
  if (e.line != e2.line && canvas_.on_lines_changed(doc_.line_count())) {
    // The line-number area changed its width: everything moves.
    if (cursor_) cursor_->on_text_update(s, e, e2, normal);
    on_resized(true);
    return;
  }
  if (reparsed && k != kRedrawAll) k = kRedrawAfter;
  if (cursor_) cursor_->on_text_update(s, e, e2, normal);
  if (was_short) {
    relayout();
    return;
  }
  // Lines came or went: the numbers from the change down are new (those
  // above stay; a file loading adds its lines below the window, where
  // nothing needs painting).
  if (e.line != e2.line) invalidate_numbers_from(s.line);
  redraw(k, s);
}

bool ViewImpl::reserve_lines(uint32_t at, uint32_t count) {
  return wraps_.reserve(at, count);
}

void ViewImpl::on_busy_end() {
  if (!deferred_.any) return;
  Deferred done = deferred_;
  deferred_ = Deferred();
  if (rows_short_) {
    relayout();  // every row again, the widest line and the bars with them
    return;
  }
  if (done.text_width) compute_text_width();
  if (done.line_count && canvas_.on_lines_changed(doc_.line_count())) {
    relayout();  // the line-number area changed its width
    return;
  }
  update_scroll_ranges();
  redraw(kRedrawAll);
  if (cursor_) cursor_->reset_pos();
}

RedrawKind ViewImpl::adjust_top_after_edit(const DPos& s, const DPos& e, const DPos& e2) {
  int old_max = vscroll_.nMax;
  bool clamped = update_scroll_ranges();
  int d = vscroll_.nMax - old_max;
  RedrawKind k = d != 0 || s.line != e2.line ? kRedrawAfter : kRedrawLine;
  if (top_line_ == s.line) {
    if (static_cast<uint32_t>(vscroll_.nPos) >= row_count_) {
      // The text below the top shrank past it: the last row goes to the top.
      vscroll_.nPos = static_cast<int>(row_count_ - 1);
      top_line_ = wraps_.size() - 1;
      top_row_ = static_cast<int32_t>(wraps_[top_line_].rows() - 1);
      k = kRedrawAll;
    } else {
      while (static_cast<uint32_t>(top_row_) >= wraps_[top_line_].rows())
        top_row_ -= static_cast<int32_t>(wraps_[top_line_++].rows());
    }
  } else if (top_line_ > s.line) {
    if (top_line_ <= e.line) {
      // The top line was replaced: the top goes to where the new text ends.
      set_top_line(e2.line);
      k = kRedrawAll;
    } else {
      // Everything changed lies above the window: the same text stays in
      // view, only its line numbers change.
      vscroll_.nPos += d;
      top_line_ += e2.line - e.line;
      k = kRedrawLineNumbers;
    }
  }
  return clamped ? kRedrawAll : k;
}

void ViewImpl::relayout() {
  rewrap_all();
  compute_text_width();
  update_scroll_ranges();
  set_top_line(top_line_);
  redraw(kRedrawAll);
  if (cursor_) cursor_->reset_pos();
}

void ViewImpl::on_resized(bool rewrap) {
  if (rewrap) {
    relayout();
    return;
  }
  update_scroll_ranges();
  redraw(kRedrawAll);
  if (cursor_) cursor_->reset_pos();
}

void ViewImpl::redraw(RedrawKind k, const DPos& p) {
  apply_scroll_info();
  const RECT& zone = canvas_.text_zone();
  switch (k) {
    case kRedrawAll:
      surface_.invalidate(nullptr);
      break;
    case kRedrawLineNumbers:
      if (zone.left > 0) invalidate(0, 0, zone.left, zone.bottom);
      break;
    case kRedrawLine:
    case kRedrawAfter:
      // From the start of the token before p: its colour may have changed.
      invalidate_from(p.column == 0 ? p : doc_.left_of(p, true), k == kRedrawAfter);
      break;
  }
}

void ViewImpl::invalidate(LONG left, LONG top, LONG right, LONG bottom) {
  if (left >= right || top >= bottom) return;
  RECT rect{left, top, right, bottom};
  surface_.invalidate(&rect);
}

void ViewImpl::invalidate_numbers_from(uint32_t l) {
  const RECT& zone = canvas_.text_zone();
  if (zone.left <= 0) return;
  const int64_t h = canvas_.painter().height();
  const int64_t H = zone.bottom;
  int64_t r = -int64_t{top_row_};  // screen row of the first row of top_line
  if (l >= top_line_) {
    for (uint32_t i = top_line_; i < l; ++i) {
      r += wraps_[i].rows();
      if (r >= H / h) return;  // the line starts below the window
    }
  }
  const LONG top = static_cast<LONG>(std::max<int64_t>(0, r * h));
  invalidate(0, top, zone.left, zone.bottom);
}

void ViewImpl::invalidate_from(const DPos& q, bool after) {
  const RECT& zone = canvas_.text_zone();
  const int64_t h = canvas_.painter().height();
  const int64_t H = zone.bottom;
  if (q.line < top_line_) {
    if (after) surface_.invalidate(nullptr);
    return;
  }
  int64_t r = -int64_t{top_row_};  // screen row of the first row of top_line
  for (uint32_t i = top_line_; i < q.line; ++i) {
    r += wraps_[i].rows();
    if (r >= H / h) return;  // the line starts below the window
  }
  const WLine& w = wraps_[q.line];
  unsigned j = w.row_of_column(q.column);
  // Far-above rows are clamped so the pixel arithmetic stays small.
  int64_t t = std::max<int64_t>(r + j, -100);
  if (t * h >= H) return;
  uint32_t start = w.row_start(j);
  int64_t x = int64_t{zone.left} - hscroll_.nPos +
              measure(doc_.line_text(q.line) + start, std::max(q.column, start) - start);
  LONG top = static_cast<LONG>(t * h);
  if (x < zone.right) invalidate(static_cast<LONG>(x), top, zone.right, static_cast<LONG>(top + h));
  if (after) {
    invalidate(0, static_cast<LONG>(top + h), zone.right, zone.bottom);
  } else {
    int64_t rest = top + h + (int64_t{w.rows()} - j - 1) * h;
    invalidate(zone.left, static_cast<LONG>(top + h), zone.right,
               static_cast<LONG>(std::min(H, rest)));
  }
}

}  // namespace view
}  // namespace scrivel
