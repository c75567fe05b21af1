// Conversions between document positions, view positions and client points,
// and the walks over row counts they need. A walk starts from the nearest
// place whose first row is known: the start, the end of the text, or a
// position the caller already has.
#include "editor/view/view_impl.h"

#include "base/text/surrogates.h"

#include <algorithm>

namespace scrivel {
namespace view {

namespace {
uint32_t distance(uint32_t a, uint32_t b) {
  return a < b ? b - a : a - b;
}
}  // namespace

uint32_t ViewImpl::first_row_of(uint32_t l, uint32_t base_line, uint32_t base_first_row) const {
  const uint32_t n = wraps_.size();
  if (row_count_ == n) return l;  // no line is wrapped: rows are lines
  uint32_t line = 0, first = 0;
  if (distance(base_line, l) < l) line = base_line, first = base_first_row;
  if (n - 1 - l < distance(line, l)) line = n - 1, first = row_count_ - wraps_[n - 1].rows();
  for (; line < l; ++line)
    first += wraps_[line].rows();
  while (line > l)
    first -= wraps_[--line].rows();
  return first;
}

void ViewImpl::locate_row(uint32_t row, uint32_t base_line, uint32_t base_first_row, uint32_t& line,
                          uint32_t& row_in_line) const {
  const uint32_t n = wraps_.size();
  if (row_count_ == n) {
    line = row, row_in_line = 0;
    return;
  }
  uint32_t i = 0, first = 0;
  if (distance(base_first_row, row) < row) i = base_line, first = base_first_row;
  uint32_t last_first = row_count_ - wraps_[n - 1].rows();
  if (distance(last_first, row) < distance(first, row)) i = n - 1, first = last_first;
  while (first + wraps_[i].rows() <= row)
    first += wraps_[i++].rows();
  while (first > row)
    first -= wraps_[--i].rows();
  line = i, row_in_line = row - first;
}

uint32_t ViewImpl::row_of_line(uint32_t l) const {
  if (l == 0) return 0;
  return first_row_of(l, 0, 0);
}

void ViewImpl::to_vpos(DPos& d, VPos& v, const VPos* base) const {
  d.line = std::min(d.line, doc_.line_count() - 1);
  d.column = std::min(d.column, doc_.line_length(d.line));
  uint32_t first = base ? first_row_of(d.line, base->line,
                                       base->view_row - static_cast<uint32_t>(base->row_in_line))
                        : first_row_of(d.line, 0, 0);
  const WLine& w = wraps_[d.line];
  unsigned row = w.row_of_column(d.column);
  uint32_t start = w.row_start(row);
  v.column = d.column;
  v.line = d.line;
  v.view_row = first + row;
  v.row_in_line = static_cast<int32_t>(row);
  v.x = measure(doc_.line_text(d.line) + start, d.column - start);
  v.goal_x = v.x;
}

void ViewImpl::point_to_vpos(int x, int y, VPos& v, bool line_mode) const {
  const TextMetrics& m = canvas_.painter();
  const uint32_t n = wraps_.size();
  int64_t tx = int64_t{hscroll_.nPos} + x - canvas_.text_zone().left;
  int64_t r = top_row_ + y / m.height();
  uint32_t i = top_line_;
  uint32_t a = static_cast<uint32_t>(vscroll_.nPos) - static_cast<uint32_t>(top_row_);
  enum { kInText, kBelow, kAbove } where = kInText;
  if (r >= 0) {
    while (i < n && r >= wraps_[i].rows()) {
      a += wraps_[i].rows();
      r -= wraps_[i].rows();
      ++i;
    }
    if (i >= n) where = kBelow;
  } else {
    while (r < 0) {
      if (i == 0) {
        where = kAbove;
        break;
      }
      --i;
      r += wraps_[i].rows();
      a -= wraps_[i].rows();
    }
  }
  if (where == kBelow) {
    i = n - 1;
    r = wraps_[i].rows() - 1;
    a = row_count_ - 1;
    if (line_mode) tx = kEndOfLineX;
  } else if (where == kAbove) {
    i = 0, r = 0, a = 0;
    if (line_mode) tx = 0;
  } else if (line_mode) {
    if (i == n - 1) {
      r = wraps_[i].rows() - 1;
      a += static_cast<uint32_t>(r);
      tx = kEndOfLineX;
    } else {
      // A point on a line stands for the start of the next one, so that a
      // line-wise drag takes the line break with it.
      a += wraps_[i].rows();
      ++i;
      r = 0;
      tx = 0;
    }
  } else {
    a += static_cast<uint32_t>(r);
  }
  v.line = i;
  v.view_row = a;
  v.row_in_line = static_cast<int32_t>(r);

  // Walk the row's units: one is taken when the point is at most 2 pixels
  // before its right edge. A continuation row's first unit is shown at the
  // end of the row before (it ends that row), so it is always passed; a
  // surrogate pair there is passed whole.
  const WLine& w = wraps_[i];
  const wchar_t* text = doc_.line_text(i);
  uint32_t s = w.row_start(static_cast<unsigned>(r));
  uint32_t end = w.row_end(static_cast<unsigned>(r));
  uint32_t c = s;
  int64_t cx = 0;
  if (r > 0) {
    cx = text[s] == L'\t' ? m.next_tab_stop(0) : m.char_width(text + s);
    c = s + 1;
    if (c < end && zevo::is_high_surrogate(text[s]) && zevo::is_low_surrogate(text[c])) ++c;
  }
  for (; c < end; ++c) {
    int64_t edge =
        text[c] == L'\t' ? m.next_tab_stop(static_cast<int>(cx)) : cx + m.char_width(text + c);
    if (edge > tx + 2) break;
    cx = edge;
  }
  v.column = c;
  v.x = static_cast<int32_t>(std::min<int64_t>(cx, INT32_MAX));
  v.goal_x = v.x;
}

}  // namespace view
}  // namespace scrivel
