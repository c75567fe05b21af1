// Measuring and wrapping: the rows of each line, kept in step with the text.
#include "editor/view/view_impl.h"

#include "base/text/surrogates.h"
#include "editor/view/line_breaking.h"

#include <algorithm>

namespace scrivel {
namespace view {

int ViewImpl::measure(const wchar_t* p, uint32_t n) const {
  return measure_from(0, p, n);
}

int ViewImpl::measure_from(int x0, const wchar_t* p, uint32_t n) const {
  const TextMetrics& m = canvas_.painter();
  // 64 bits: a line of a gigabyte of wide letters goes past 2^31 pixels;
  // widths beyond are reported as the largest int.
  int64_t x = x0;
  for (uint32_t i = 0; i < n; ++i) {
    if (p[i] == L'\t') {
      x = x < INT32_MAX ? m.next_tab_stop(static_cast<int>(x)) : x + m.tab_width();
    } else {
      x += m.char_width(p + i);
    }
  }
  return x < INT32_MAX ? static_cast<int>(x) : INT32_MAX;
}

void ViewImpl::wrap_line(const wchar_t* p, uint32_t n, WLine& w, uint32_t s) {
  const TextMetrics& m = canvas_.painter();
  const uint32_t limit = wrap_limit();  // -1 (no wrapping) never breaks
  while (s < n) {
    uint32_t x = 0;
    uint32_t i = s;
    // x stays at most limit + one unit, and limit is far below 2^31.
    for (; i < n; ++i) {
      uint32_t next = p[i] == L'\t' ? static_cast<uint32_t>(m.next_tab_stop(static_cast<int>(x)))
                                    : x + static_cast<uint32_t>(m.char_width(p + i));
      if (next > limit) break;
      x = next;
    }
    // Between words, the row ends at the last break before the unit that
    // did not fit (line_breaking.h), or after the spaces there.
    if (break_words_ && i > s && i < n) i = word_row_end(p, n, s, i);
    // A row holds at least one unit, and a surrogate pair is one unit here:
    // splitting it would show two halves of a character on two rows.
    if (i == s) {
      i = s + 1;
      if (i < n && zevo::is_high_surrogate(p[s]) && zevo::is_low_surrogate(p[i])) ++i;
    }
    if (!wraps_.add_row(w, i)) {
      // No memory for more rows: the rest of the line is one long row until
      // the next change wraps it again (on_text_update).
      wraps_.end_last_row(w, n);
      rows_short_ = true;
      return;
    }
    s = i;
  }
}

bool ViewImpl::insert_lines(uint32_t a, uint32_t b) {
  const uint32_t limit = wrap_limit();
  uint32_t widest = 0;
  uint32_t rows_added = 0;
  for (uint32_t i = a; i <= b; ++i) {
    const wchar_t* text = doc_.line_text(i);
    uint32_t length = doc_.line_length(i);
    WLine& w = wraps_.insert_at(i);
    uint32_t width = static_cast<uint32_t>(measure(text, length));
    w.set_width(width);
    if (width < limit) {
      wraps_.add_row(w, length);
      widest = std::max(widest, width);
    } else {
      wrap_line(text, length, w, 0);
    }
    rows_added += w.rows();
  }
  row_count_ += rows_added;
  if (wrapping()) return true;
  if (widest < text_width_) return false;
  text_width_ = widest;
  return true;
}

bool ViewImpl::remove_lines(uint32_t a, uint32_t b) {
  uint32_t rows_removed = 0;
  bool widest_removed = false;
  for (uint32_t i = a; i <= b; ++i) {
    rows_removed += wraps_[i].rows();
    if (wraps_[i].width() == text_width_) widest_removed = true;
  }
  wraps_.remove_at(a, b - a + 1);
  row_count_ -= rows_removed;
  return wrapping() || !widest_removed;
}

int ViewImpl::rewrap_line(const DPos& p, const DPos& e, const DPos& e2) {
  WLine& w = wraps_[p.line];
  const wchar_t* text = doc_.line_text(p.line);
  uint32_t length = doc_.line_length(p.line);
  unsigned old_rows = w.rows();
  uint32_t old_width = w.width();
  uint32_t width;
  if (e == p && e2.line == p.line && e2.column == length && p.column < length) {
    // Typed at the end of the line: the text before is as it was, so its
    // width goes on from the old one, and a long line is not measured again
    // for every key.
    width = static_cast<uint32_t>(
        measure_from(static_cast<int>(std::min<uint32_t>(old_width, INT32_MAX)), text + p.column,
                     length - p.column));
  } else {
    width = static_cast<uint32_t>(measure(text, length));
  }
  w.set_width(width);
  if (width < wrap_limit()) {
    wraps_.cut_rows(w, 0);
    wraps_.add_row(w, length);
  } else {
    // Rows that end before the edit keep their breaks; the row the edit is
    // in (or ends at) is broken again from its start. An edit right after a
    // high surrogate may have joined or split a pair, whose width is the
    // unit before: the row holding that unit goes too.
    uint32_t column = p.column;
    if (column > 0 && column <= length && zevo::is_high_surrogate(text[column - 1])) --column;
    unsigned row = w.row_of_column(column);
    // Between words a row's end depends on units after it: the unit after
    // the edge (one past it for a pair), or the first after a run of spaces
    // there. Such a unit of row q lies in row q + 1 at the latest, as row
    // q + 1 holds the rest of the word cut at the edge; and a run of spaces
    // before the edit reaches it from any row that saw the run. So the rows
    // that can change start one before the row holding the unit two before
    // that run.
    if (break_words_) {
      uint32_t run = column;
      while (run > 0 && is_break_space(text[run - 1]))
        --run;
      row = run >= 2 ? w.row_of_column(run - 1) : 0;
      row -= std::min(row, 1u);
    }
    uint32_t start = w.row_start(row);
    if (!wraps_.cut_rows(w, row)) rows_short_ = true;  // its first rows became one
    wrap_line(text, length, w, start);
  }
  row_count_ += w.rows() - old_rows;
  if (wrapping()) return 2;
  if (width >= text_width_) {
    text_width_ = width;
    return 2;
  }
  return old_width != text_width_ ? 1 : 0;
}

void ViewImpl::rewrap_all() {
  const uint32_t limit = wrap_limit();
  rows_short_ = false;
  uint32_t rows = 0;
  for (uint32_t i = 0, n = wraps_.size(); i < n; ++i) {
    WLine& w = wraps_[i];
    wraps_.cut_rows(w, 0);  // the stored width is still right
    uint32_t length = doc_.line_length(i);
    if (w.width() >= limit) {
      wrap_line(doc_.line_text(i), length, w, 0);
    } else {
      wraps_.add_row(w, length);
    }
    rows += w.rows();
  }
  row_count_ = rows;
}

void ViewImpl::measure_all_lines() {
  for (uint32_t i = 0, n = wraps_.size(); i < n; ++i)
    wraps_[i].set_width(static_cast<uint32_t>(measure(doc_.line_text(i), doc_.line_length(i))));
}

void ViewImpl::compute_text_width() {
  if (wrapping()) {
    text_width_ = static_cast<uint32_t>(canvas_.wrap_width());
    return;
  }
  uint32_t widest = 0;
  for (uint32_t i = 0, n = wraps_.size(); i < n; ++i)
    widest = std::max(widest, wraps_[i].width());
  text_width_ = widest;
}

int ViewImpl::last_row_width(uint32_t l) const {
  const WLine& w = wraps_[l];
  if (w.rows() == 1) return static_cast<int>(w.width());
  uint32_t start = w.row_start(w.rows() - 1);
  return measure(doc_.line_text(l) + start, doc_.line_length(l) - start);
}

}  // namespace view
}  // namespace scrivel
