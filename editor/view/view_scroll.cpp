// The two scroll bars and moving the view: ranges, scroll-bar requests, the
// wheel, keeping a position visible, and moving the pixels.
//
// The bars take plain 32-bit positions (SetScrollInfo, and nTrackPos while
// the thumb is dragged), so a document of millions of rows needs no scaling
// to the 16 bits of WM_VSCROLL.
#include "editor/view/view_impl.h"

#include <algorithm>

namespace scrivel {
namespace view {

bool ViewImpl::update_scroll_ranges() {
  const RECT& zone = canvas_.text_zone();
  int w = zone.right - zone.left;
  int old_pos = hscroll_.nPos;
  hscroll_.nPage = static_cast<UINT>(w + 1);
  // The widest line and 3 pixels for the caret after it, or the room a
  // scroll ahead of the caret made past it.
  const int64_t extent = std::max<int64_t>(int64_t{text_width_} + 3, ahead_room_);
  hscroll_.nMax = extent <= w ? w : static_cast<int>(extent);
  hscroll_.nPos = std::min(hscroll_.nPos, hscroll_.nMax - w);

  unsigned v =
      static_cast<unsigned>(zone.bottom) / static_cast<unsigned>(canvas_.painter().height());
  vscroll_.nPage = v + 1;
  // The largest top position is row_count - 1: the last row can be scrolled
  // up to the top of the window.
  vscroll_.nMax = static_cast<int>(row_count_ + v - 1);
  return hscroll_.nPos != old_pos;
}

void ViewImpl::apply_scroll_info() {
  if (bars_held_) return;
  surface_.set_scroll_info(SB_HORZ, hscroll_);
  surface_.set_scroll_info(SB_VERT, vscroll_);
}

void ViewImpl::hold_scroll_bars(bool held) {
  bars_held_ = held;
  if (!held) apply_scroll_info();
}

void ViewImpl::show_scroll_bars() {
  const bool held = bars_held_;
  bars_held_ = false;
  apply_scroll_info();
  bars_held_ = held;
}

void ViewImpl::set_top_line(uint32_t l) {
  vscroll_.nPos = static_cast<int>(row_of_line(l));
  top_line_ = l;
  top_row_ = 0;
}

void ViewImpl::scroll_view(int dx, int dy, bool update) {
  if (cursor_) cursor_->hide_caret();
  const RECT& zone = canvas_.text_zone();
  // Horizontal scrolling leaves the line-number area alone.
  const RECT* clip = dy == 0 ? &zone : nullptr;
  if (dx != 0) {
    int old = hscroll_.nPos;
    int fresh = old + dx;
    int last = hscroll_.nMax - static_cast<int>(hscroll_.nPage);
    if (fresh < 0) {
      fresh = 0;
      dx = -old;
    } else if (fresh > last) {
      fresh = last + 1;
      dx = fresh - old;
    }
    hscroll_.nPos = fresh;
    surface_.set_scroll_info(SB_HORZ, hscroll_);
  }
  if (dy != 0) {
    vscroll_.nPos += dy;
    surface_.set_scroll_info(SB_VERT, vscroll_);
  }
  if (dx != 0 || dy != 0) {
    int64_t px = -int64_t{dx};
    int64_t py = -int64_t{dy} * canvas_.painter().height();
    if ((px < 0 ? -px : px) < zone.right && (py < 0 ? -py : py) < zone.bottom) {
      surface_.scroll_content(static_cast<int>(px), static_cast<int>(py), clip);
      if (update) {
        if (dy != 0) {
          // Paint what moved first, then the strip that came into view.
          RECT strip = py > 0
                           ? RECT{0, 0, zone.right, static_cast<LONG>(py)}
                           : RECT{0, static_cast<LONG>(zone.bottom + py), zone.right, zone.bottom};
          surface_.validate(strip);
          surface_.update();
          surface_.invalidate(&strip);
        }
        surface_.update();
      }
    } else {
      surface_.invalidate(nullptr);
    }
  }
  if (cursor_) cursor_->show_caret();
}

void ViewImpl::scroll_rows(int dy, bool tracking) {
  int64_t pos = vscroll_.nPos;
  int64_t last = int64_t{vscroll_.nMax} - vscroll_.nPage + 1;
  int64_t target = std::max<int64_t>(0, std::min(pos + dy, last));
  dy = static_cast<int>(target - pos);
  if (dy == 0) return;
  uint32_t line, row;
  locate_row(static_cast<uint32_t>(target), top_line_,
             static_cast<uint32_t>(vscroll_.nPos) - static_cast<uint32_t>(top_row_), line, row);
  top_line_ = line;
  top_row_ = static_cast<int32_t>(row);
  scroll_view(0, dy, !tracking);
}

void ViewImpl::on_hscroll(int code) {
  const RECT& zone = canvas_.text_zone();
  int dx;
  switch (code) {
    case SB_LINELEFT:
      dx = -canvas_.painter().x_width();
      break;
    case SB_LINERIGHT:
      dx = canvas_.painter().x_width();
      break;
    case SB_PAGELEFT:
      dx = -((zone.right - zone.left) >> 1);
      break;
    case SB_PAGERIGHT:
      dx = (zone.right - zone.left) >> 1;
      break;
    case SB_THUMBTRACK:
      dx = surface_.track_pos(SB_HORZ) - hscroll_.nPos;
      break;
    case SB_LEFT:
      dx = -hscroll_.nPos;
      break;
    case SB_RIGHT:
      dx = hscroll_.nMax - static_cast<int>(hscroll_.nPage) - hscroll_.nPos + 1;
      break;
    default:
      return;  // SB_THUMBPOSITION, SB_ENDSCROLL
  }
  scroll_view(dx, 0, code != SB_THUMBTRACK);
}

void ViewImpl::on_vscroll(int code) {
  int page = canvas_.text_zone().bottom / canvas_.painter().height();
  int dy;
  switch (code) {
    case SB_LINEUP:
      dy = -1;
      break;
    case SB_LINEDOWN:
      dy = 1;
      break;
    case SB_PAGEUP:
      dy = -page;
      break;
    case SB_PAGEDOWN:
      dy = page;
      break;
    case SB_THUMBTRACK:
      dy = surface_.track_pos(SB_VERT) - vscroll_.nPos;
      break;
    case SB_TOP:
      dy = -vscroll_.nPos;
      break;
    case SB_BOTTOM:
      dy = vscroll_.nMax - static_cast<int>(vscroll_.nPage) - vscroll_.nPos + 1;
      break;
    default:
      return;  // SB_THUMBPOSITION, SB_ENDSCROLL
  }
  scroll_rows(dy, code == SB_THUMBTRACK);
}

void ViewImpl::on_wheel(short delta) {
  scroll_rows((delta / 120) * -3, false);
}

void ViewImpl::scroll_to(const VPos& v, bool keep_margin) {
  int dx = 0;
  const int p = hscroll_.nPos;
  const int page = static_cast<int>(hscroll_.nPage);
  const int letter = canvas_.painter().x_width();
  if (v.x < p) {
    dx = v.x - p;
    ahead_room_ = 0;  // the range shrinks back to the text at its next update
  } else if (wrapping() || !keep_margin) {
    // Rows end at the wrap width, or the mouse placed the caret: it stays
    // one letter inside the right edge.
    const int r = p + page - letter;
    if (v.x >= r) dx = v.x - r;
  } else {
    // Typing toward the right edge: once the caret comes within the margin,
    // the view goes on by a quarter of its width at once, so that the text
    // ahead shows and the window scrolls once for a quarter width of letters
    // typed (13 in a 400-pixel view of 8-pixel letters), not at every key.
    const int width = page - 1;
    const int quarter = width / 4;
    const int margin = std::min(kRightMarginLetters * letter, quarter);
    const int r = p + page - margin;
    if (v.x >= r) {
      dx = v.x - r + quarter;
      // At the end of the widest line the range is made to reach that far.
      ahead_room_ = std::max(ahead_room_, p + dx + width);
      hscroll_.nMax = std::max(hscroll_.nMax, ahead_room_);
    }
  }
  int64_t top = vscroll_.nPos;
  int64_t row = v.view_row;
  int64_t dy = 0;
  if (row < top) {
    dy = row - top;
  } else if (row >= top + vscroll_.nPage - 1) {
    dy = row + 2 - (top + vscroll_.nPage);  // the last fully visible row
  }
  // The vertical move paints at once only when a horizontal one follows;
  // otherwise its strip waits for the next WM_PAINT.
  if (dy != 0) scroll_rows(static_cast<int>(dy), dx == 0);
  if (dx != 0) scroll_view(dx, 0, true);
}

void ViewImpl::scroll_to_centre(const VPos& v) {
  const int64_t top = vscroll_.nPos;
  const int64_t rows = int64_t{vscroll_.nPage} - 1;  // the fully visible rows
  const int64_t row = v.view_row;
  // Half the window above the row; scroll_rows keeps the top within range,
  // and the ranges let even the last row come to the middle.
  if (row < top || row >= top + rows) scroll_rows(static_cast<int>(row - rows / 2 - top), false);
  scroll_to(v);
}

}  // namespace view
}  // namespace scrivel
