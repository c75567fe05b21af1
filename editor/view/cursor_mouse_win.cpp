// The left button: a press places the caret (or, in the line-number area,
// starts selecting whole lines), a drag extends the selection and, outside
// the text zone, scrolls at the drag timer's rate; a double click selects a
// word.
#include "editor/view/cursor.h"

namespace scrivel {
namespace view {

void Cursor::move_by_mouse(int x, int y) {
  VPos v;
  view_.point_to_vpos(x, y, v, line_select_);
  const DPos d = out_of_pair(v);
  if (d != v) v = to_vpos(d, &v);
  by_mouse_ = true;
  move_to(v, true);
  by_mouse_ = false;
}

void Cursor::on_lbutton_down(int x, int y, bool shift) {
  pending_high_ = 0;
  if (!shift) {
    invalidate_range(cur_, sel_);
    // Left of the last digit cell of the line-number area: whole lines.
    line_select_ = x < view_.canvas().text_zone().left - metrics().digit_width();
    VPos v;
    view_.point_to_vpos(x, y, v, false);
    const DPos d = line_select_ ? DPos(0, v.line) : out_of_pair(v);
    if (d != v) v = to_vpos(d, &v);
    sel_ = cur_ = v;
  }
  drag_x_ = x;
  drag_y_ = y;
  move_by_mouse(x, y);
  timer_ = SetTimer(wnd_, kDragTimerId, repeat_speed_, nullptr);
  SetCapture(wnd_);
}

void Cursor::on_mouse_move(int x, int y) {
  if (!timer_) return;
  drag_x_ = static_cast<short>(x);
  drag_y_ = static_cast<short>(y);
  const POINT p = {drag_x_, drag_y_};
  if (PtInRect(&view_.canvas().text_zone(), p)) move_by_mouse(drag_x_, drag_y_);
}

void Cursor::on_timer() {
  const POINT p = {drag_x_, drag_y_};
  if (!PtInRect(&view_.canvas().text_zone(), p)) move_by_mouse(drag_x_, drag_y_);
}

void Cursor::on_lbutton_up() {
  if (!timer_) return;
  ReleaseCapture();
  KillTimer(wnd_, kDragTimerId);
  timer_ = 0;
}

void Cursor::on_lbutton_dblclk(int x, int y) {
  (void)y;  // the preceding press has placed the caret
  if (x <= view_.canvas().text_zone().left - metrics().digit_width()) return;
  if (cur_.column >= doc_.line_length(cur_.line)) return;
  by_mouse_ = true;
  move_to(to_vpos(doc_.word_start_of(cur_), &cur_), false);
  right(true, true);
  by_mouse_ = false;
}

bool Cursor::on_context_menu(int x, int y) {
  (void)x, (void)y;
  return false;
}

}  // namespace view
}  // namespace scrivel
