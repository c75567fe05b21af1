// The cursor's life, the caret's placement and the moves: by character, by
// word, by row with a goal x, to the ends of rows and of the document.
#include "editor/view/cursor.h"

#include "base/text/surrogates.h"
#include "editor/view/painter.h"

#include <algorithm>

namespace scrivel {
namespace view {

Cursor::Cursor(doc::Document& doc, ViewImpl& view, HWND view_window, InputMethod& ime)
    : doc_(doc),
      view_(view),
      wnd_(view_window),
      ime_(ime),
      handler_(&default_handler_),
      caret_(view_window),
      memory_{&GlobalAlloc, &GlobalLock} {
  DWORD speed = 0;
  if (SystemParametersInfoW(SPI_GETKEYBOARDSPEED, 0, &speed, 0)) repeat_speed_ = speed;
}

Cursor::~Cursor() {
  if (timer_) {
    KillTimer(wnd_, kDragTimerId);
    ReleaseCapture();
  }
}

VPos Cursor::to_vpos(DPos d, const VPos* base) const {
  VPos v;
  if (base) {
    const VPos b = *base;  // base may be one of the cursor's own positions
    view_.to_vpos(d, v, &b);
  } else {
    view_.to_vpos(d, v);
  }
  return v;
}

DPos Cursor::out_of_pair(const DPos& d) const {
  const wchar_t* text = doc_.line_text(d.line);
  if (d.column > 0 && d.column < doc_.line_length(d.line) &&
      zevo::is_high_surrogate(text[d.column - 1]) && zevo::is_low_surrogate(text[d.column]))
    return DPos(d.column + 1, d.line);
  return d;
}

void Cursor::on_set_focus() {
  const TextMetrics& m = metrics();
  // The insert caret is 2 pixels wide up to rows of 26 pixels (96 DPI), and
  // grows with the rows at a higher DPI or zoom.
  caret_.create(insert_mode_ ? std::max(2, m.height() / 9) : m.x_width(), m.height());
  // On the screen the canvas's painter is always the GDI one.
  ime_.set_font(wnd_, static_cast<const Painter&>(m).log_font());
  caret_.show();
  update_caret_pos();
}

void Cursor::on_kill_focus() {
  caret_.destroy();
  pending_high_ = 0;
  invalidate_range(cur_, sel_);
}

void Cursor::toggle_insert_mode() {
  insert_mode_ = !insert_mode_;
  on_set_focus();
}

void Cursor::hide_caret() {
  caret_.hide();
}

void Cursor::show_caret() {
  if (!caret_.created()) return;
  update_caret_pos();
  caret_.show();
}

void Cursor::update_caret_pos(bool paint_first) {
  const RECT& zone = view_.canvas().text_zone();
  int x = zone.left - view_.hscroll().nPos + cur_.x;
  // A caret that would stand in the line-number area is put out of sight.
  if (0 < x && x < zone.left) x = -zone.left;
  int y = static_cast<int>(cur_.view_row - static_cast<uint32_t>(view_.vscroll().nPos)) *
          metrics().height();
  if (caret_.created()) {
    caret_.set_pos(x, y);
    ime_.set_pos(wnd_, x, y);
  }
  if (move_holds_ > 0) {
    move_untold_ = true;
    paint_before_tell_ = paint_before_tell_ || paint_first;
    return;
  }
  tell_move(paint_first);
}

void Cursor::release_moves() {
  if (move_holds_ > 0) --move_holds_;
  if (move_holds_ > 0 || !move_untold_) return;
  move_untold_ = false;
  const bool paint_first = paint_before_tell_;
  paint_before_tell_ = false;
  tell_move(paint_first);
}

void Cursor::tell_move(bool paint_first) {
  // While busy the view keeps its picture as it was until the macro ends.
  if (paint_first && !doc_.is_busy()) view_.paint_now();
  handler_->on_move(cur_, sel_);
}

void Cursor::invalidate_range(const VPos& first, const VPos& second) {
  const VPos& a = second < first ? second : first;
  const VPos& b = second < first ? first : second;
  const RECT& zone = view_.canvas().text_zone();
  const LONG h = metrics().height();
  const LONG left = zone.left, right = zone.right, bottom = zone.bottom;
  const LONG origin = left - view_.hscroll().nPos;
  const int32_t top = view_.vscroll().nPos;
  const LONG ax = origin + a.x;
  const LONG ay = (static_cast<int32_t>(a.view_row) - top) * h;
  const LONG end_x = origin + b.x + 2;  // the caret's width
  const LONG by = (static_cast<int32_t>(b.view_row) - top) * h;
  auto mark = [this](LONG l, LONG t, LONG r, LONG btm) {
    RECT rc = {l, t, r, btm};
    if (l < r && t < btm) InvalidateRect(wnd_, &rc, FALSE);
  };
  if (a.view_row == b.view_row) {
    mark(std::max(ax, left), ay, std::min(end_x, right), ay + h);
    return;
  }
  const LONG first_bottom = std::min(ay + h, bottom);
  const LONG second_top = std::max(by, 0L);
  mark(std::max(ax, left), std::max(ay, 0L), right, first_bottom);
  mark(left, second_top, std::min(end_x, right), std::min(by + h, bottom));
  mark(left, std::max(first_bottom, 0L), right, std::min(second_top, bottom));
}

bool Cursor::get_selection(VPos& start, VPos& end) const {
  if (!has_selection()) return false;
  const bool caret_first = cur_ < sel_;
  start = caret_first ? cur_ : sel_;
  end = caret_first ? sel_ : cur_;
  return true;
}

void Cursor::move_to(const VPos& target, bool select) {
  const VPos v = target;  // target may be cur_ or sel_
  // The caret is placed again after a scroll: the move is told once, after.
  hold_moves();
  if (select) {
    invalidate_range(v, cur_);
    cur_ = v;
  } else {
    if (has_selection()) invalidate_range(cur_, sel_);
    sel_ = cur_ = v;
  }
  update_caret_pos();
  view_.scroll_to(cur_, !by_mouse_);
  release_moves();
}

void Cursor::move_cur(const DPos& d, bool select) {
  move_to(to_vpos(d, nullptr), select);
}

void Cursor::left(bool wide, bool select) {
  if (!has_selection() || select) {
    move_to(to_vpos(doc_.left_of(cur_, wide), &cur_), select);
    return;
  }
  VPos start = sel_ < cur_ ? sel_ : cur_;
  start.goal_x = start.x;
  move_to(start, false);
}

void Cursor::right(bool wide, bool select) {
  if (!has_selection() || select) {
    move_to(to_vpos(doc_.right_of(cur_, wide), &cur_), select);
    return;
  }
  VPos end = cur_ < sel_ ? sel_ : cur_;
  end.goal_x = end.x;
  move_to(end, false);
}

void Cursor::home(bool wide, bool select) {
  if (wide) {
    move_to(VPos(), select);
    return;
  }
  if (cur_.row_in_line == 0) {
    VPos v = cur_;
    v.column = 0;
    v.x = v.goal_x = 0;
    move_to(v, select);
    return;
  }
  // A continuation row's first unit is shown at the end of the row before:
  // the row's first reachable position is after it.
  const uint32_t start =
      view_.wraps()[cur_.line].row_start(static_cast<unsigned>(cur_.row_in_line));
  move_to(to_vpos(doc_.right_of(DPos(start, cur_.line), false), &cur_), select);
}

void Cursor::end(bool wide, bool select) {
  if (wide) {
    VPos v;
    v.line = doc_.line_count() - 1;
    v.column = doc_.line_length(v.line);
    v.view_row = view_.row_count() - 1;
    v.row_in_line = static_cast<int32_t>(view_.rows(v.line)) - 1;
    v.x = v.goal_x = view_.last_row_width(v.line);
    move_to(v, select);
    return;
  }
  const uint32_t end = view_.wraps()[cur_.line].row_end(static_cast<unsigned>(cur_.row_in_line));
  move_to(to_vpos(DPos(end, cur_.line), &cur_), select);
}

void Cursor::up_down(int dy, bool select) {
  // The target row, within the text.
  int64_t t = int64_t{cur_.view_row} + dy;
  t = std::max<int64_t>(0, std::min<int64_t>(t, int64_t{view_.row_count()} - 1));
  // Walk from the caret's line to the line and row of the target.
  uint32_t l = cur_.line;
  int64_t r = cur_.row_in_line + (t - cur_.view_row);
  while (r >= view_.rows(l))
    r -= view_.rows(l++);
  while (r < 0)
    r += view_.rows(--l);

  // The column on that row nearest the goal x, never between the halves of
  // a surrogate pair.
  const TextMetrics& m = metrics();
  const WLine& w = view_.wraps()[l];
  const wchar_t* text = doc_.line_text(l);
  const uint32_t s = w.row_start(static_cast<unsigned>(r));
  const uint32_t n = w.row_end(static_cast<unsigned>(r));
  uint32_t c = s;
  int x = 0;
  if (r > 0) {
    x = text[s] == L'\t' ? m.next_tab_stop(0) : m.char_width(text + s);
    c = s + 1;
    if (c < n && zevo::is_high_surrogate(text[s]) && zevo::is_low_surrogate(text[c])) ++c;
  }
  while (x < cur_.goal_x && c < n) {
    const int edge = text[c] == L'\t' ? m.next_tab_stop(x) : x + m.char_width(text + c);
    if (edge > cur_.goal_x) break;
    x = edge;
    ++c;
  }
  // A high surrogate's edge reaching the goal leaves its low half (width 0) to pass.
  if (c < n && c > s && zevo::is_high_surrogate(text[c - 1]) && zevo::is_low_surrogate(text[c]))
    ++c;

  VPos v;
  v.column = c;
  v.line = l;
  v.view_row = static_cast<uint32_t>(t);
  v.row_in_line = static_cast<int32_t>(r);
  v.x = x;
  v.goal_x = cur_.goal_x;
  move_to(v, select);
}

void Cursor::reset_pos() {
  cur_ = to_vpos(cur_, nullptr);
  sel_ = to_vpos(sel_, nullptr);
  // No paint first, also when the scroll places the caret again: a new
  // layout repaints the whole window, which waits for the window's next
  // paint as one repaint (unless a key or a change around it asked first).
  const bool outermost = move_holds_ == 0;
  hold_moves();
  update_caret_pos(false);
  if (caret_.created()) view_.scroll_to(cur_);
  if (outermost) paint_before_tell_ = false;
  release_moves();
}

}  // namespace view
}  // namespace scrivel
