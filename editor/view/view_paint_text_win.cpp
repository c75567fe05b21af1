// The text zone: each row run by run, a run being one token of the keyword
// colouring (or the part of it inside the row). A run is measured with the
// same widths the layout, the caret and the selection use, and drawn with
// exactly those advances, so what is seen is where the caret goes; within a
// run, each stretch of one font slot is drawn in that slot's font.
//
//   row   |run|run   |run|...            x_max|      (measuring stops here)
//          ^ background filled just before each run's text
//   then the selection: the row drawn again inside it, clipped to it, on
//   the system's highlight colour in its highlight text colour (as Windows'
//   own edit controls show a selection, not the token colours), then the
//   background after the row's last run, and after the line its end mark.
//
// Runs of one colour with the unmarked spaces between them make one stretch,
// filled once and drawn by one call: a row of 65 letters was 28 runs, 28
// fills and 14 text calls, 0.27 ms of every typed key's paint under Wine.
#include "editor/view/view_paint.h"

#include "base/text/surrogates.h"
#include "editor/doc/attributes.h"

#include <algorithm>

namespace scrivel {
namespace view {

namespace {

// The colour "index" of the marks' text colour, beside the four of the
// attribute bytes.
constexpr int kMarksColour = kColorMarks;
// Units drawn by one ExtTextOutW; longer stretches take several calls.
constexpr uint32_t kChunkUnits = 512;
// Text further left than this is not given to GDI for a line-end mark.
constexpr int64_t kLeftmostMark = -32767;
constexpr wchar_t kWideSpace = 0x3000;

int to_int(int64_t v) {
  return static_cast<int>(std::min<int64_t>(std::max<int64_t>(v, INT32_MIN), INT32_MAX));
}

// The width of the unit at p when it starts at text x: a tab reaches the
// next tab stop, any other unit has its table width (a surrogate pair's
// width on its high unit, 0 on its low one).
int64_t advance(const TextMetrics& m, const wchar_t* p, int64_t x) {
  if (*p != L'\t') return m.char_width(p);
  int64_t stop = x < INT32_MAX ? m.next_tab_stop(static_cast<int>(x)) : x + m.tab_width();
  return stop - x;
}

// 2 when the units at i are a surrogate pair inside [.., end), else 1: a
// pair is measured, cut and drawn as one.
uint32_t step_at(const wchar_t* text, uint32_t i, uint32_t end) {
  return zevo::is_high_surrogate(text[i]) && i + 1 < end && zevo::is_low_surrogate(text[i + 1]) ? 2
                                                                                                : 1;
}

// The end of the run starting at p, never past b: the run length of p's
// attribute byte, and for 0 (p inside a token) or the long-run length also
// every following unit that starts no token. A line without attribute bytes
// (the document had no memory for them) is one uncoloured run.
uint32_t run_end(const uint8_t* attrs, uint32_t p, uint32_t b) {
  if (!attrs) return b;
  const unsigned n = doc::run_length_of(attrs[p]);
  uint32_t q = p + std::min<uint32_t>(n, b - p);
  if (n == 0 || n == doc::kLongRun) {
    while (q < b && !doc::is_token_start(attrs[q]))
      ++q;
  }
  return q;
}

class TextPainter {
 public:
  TextPainter(const ViewImpl& view, doc::DocImpl& doc, Painter& painter, const PaintInfo& info)
      : view_(view),
        doc_(doc),
        painter_(painter),
        info_(info),
        dc_(painter.dc()),
        h_(painter.height()),
        zone_(view.canvas().text_zone()) {}

  void paint();

 private:
  // Where a row's drawing ended: text x m and the unit after the last one
  // measured.
  struct RowEnd {
    int64_t m;
    uint32_t unit;
  };

  RowEnd paint_row(const wchar_t* text, const uint8_t* attrs, uint32_t a, uint32_t b, int top);
  void paint_run(const wchar_t* text, const uint8_t* attrs, uint32_t p, uint32_t u, int64_t x,
                 int64_t e, int top);
  // Fills and draws the open stretch of the row at top, if any.
  void close_stretch(const wchar_t* text, int top);
  void draw_units(const wchar_t* text, uint32_t j, uint32_t u, int64_t sx, int top);
  void draw_tab_marks(const wchar_t* text, uint32_t p, uint32_t u, int64_t x, int top);
  void paint_selection(const wchar_t* text, const uint8_t* attrs, uint32_t a, uint32_t b, int64_t m,
                       int top);
  void paint_line_end(uint32_t line, int64_t m, int top);
  void fill(int64_t left, int64_t top, int64_t right, int64_t bottom);
  void use_colour(int index);

  const ViewImpl& view_;
  doc::DocImpl& doc_;
  Painter& painter_;
  const PaintInfo& info_;
  HDC dc_;  // not owned: the painter's
  const int64_t h_;
  const RECT& zone_;
  int last_ = -1;  // the colour index the DC's text colour is set to; -1 none yet
  // While the selected part of a row is drawn again: the background is the
  // highlight colour and every text the highlight text colour.
  bool selected_ = false;
  // The runs of the row not yet filled and drawn: units j..u from text x
  // sx to e, in one colour (-1: only unmarked spaces so far).
  struct Stretch {
    bool open = false;
    uint32_t j = 0, u = 0;
    int64_t sx = 0, e = 0;
    int colour = -1;
  } stretch_;
};

// The colour "index" of the highlight text colour, for last_.
constexpr int kHighlightTextColour = -2;

void TextPainter::paint() {
  int64_t top = info_.y_min;
  if (info_.y_min < info_.y_max) {
    const uint32_t lines = view_.wraps().size();
    for (uint32_t i = info_.first_line; i < lines; ++i) {
      const uint8_t* attrs = doc_.line_attrs(i);  // comment bits fixed up first
      const wchar_t* text = doc_.line_text(i);
      const WLine& w = view_.wraps()[i];
      const int64_t bottom = std::min<int64_t>(top + h_ * w.rows(), info_.y_max);
      RowEnd end = {0, 0};
      for (unsigned k = 0; k < w.rows() && top < bottom; ++k, top += h_) {
        const uint32_t a = w.row_start(k);
        if (top + h_ <= info_.rc.top) {  // above the rectangle
          end = {0, a};
          continue;
        }
        end = paint_row(text, attrs, a, w.row_end(k), to_int(top));
        paint_selection(text, attrs, a, w.row_end(k), end.m, to_int(top));
        if (end.m < info_.x_max) {
          fill(info_.x_origin + std::max(end.m, info_.x_min), top, info_.x_origin + info_.x_max,
               top + h_);
        }
      }
      if (end.unit == doc_.line_length(i) && info_.x_origin + end.m >= kLeftmostMark)
        paint_line_end(i, end.m, to_int(top));
      if (top >= info_.y_max) break;
    }
  }
  if (top < info_.rc.bottom) fill(info_.rc.left, top, info_.rc.right, info_.rc.bottom);
}

TextPainter::RowEnd TextPainter::paint_row(const wchar_t* text, const uint8_t* attrs, uint32_t a,
                                           uint32_t b, int top) {
  if (info_.x_max < 0 || a >= b) return {0, a};
  const TextMetrics& m = painter_;
  int64_t x = 0;
  uint32_t p = a;
  for (;;) {
    const uint32_t q = run_end(attrs, p, b);
    // Measure up to the unit that crosses x_max; a surrogate pair is one
    // step, so the unit crossing the edge is never half a pair.
    int64_t e = x;
    uint32_t u = p;
    do {
      const uint32_t s = step_at(text, u, q);
      e += advance(m, text + u, e);
      u += s;
    } while (u < q && e <= info_.x_max);
    if (e > info_.x_min) paint_run(text, attrs, p, u, x, e, top);
    if (e > info_.x_max || u >= b) {
      close_stretch(text, top);
      return {e, u};
    }
    x = e;
    p = u;
  }
}

// Draws units p..u of a run measured from text x to e (e > x_min).
void TextPainter::paint_run(const wchar_t* text, const uint8_t* attrs, uint32_t p, uint32_t u,
                            int64_t x, int64_t e, int top) {
  const TextMetrics& m = painter_;
  // The first unit to draw and its x. A run of ordinary units is entered
  // from its end, its units having fixed widths; a control run (tab stops
  // depend on x) from its start, as is an uncoloured line, which may hold tabs.
  uint32_t j = p;
  int64_t sx = x;
  if (x < info_.x_min) {
    if (attrs && (attrs[p] & doc::kClassMask) != doc::kClassControl) {
      j = u, sx = e;
      while (sx > info_.x_min && j > p)
        sx -= m.char_width(text + --j);
    } else {
      while (j < u) {
        const int64_t w = advance(m, text + j, sx);
        if (sx + w > info_.x_min) break;
        sx += w;
        j += step_at(text, j, u);
      }
    }
  }
  const wchar_t kind = attrs ? text[p] : 0;
  const bool blank = kind == L' ' && !painter_.mark(kShowSpace);
  if (blank || (kind != L' ' && kind != kWideSpace && kind != L'\t')) {
    // Letters, or spaces that show nothing: they join the open stretch when
    // they follow it and their colour is its colour.
    const int colour = blank ? -1 : (attrs ? attrs[p] & doc::kColourMask : 0);
    const bool joins = stretch_.open && stretch_.u == j && stretch_.e == sx &&
                       (colour < 0 || stretch_.colour < 0 || stretch_.colour == colour);
    if (!joins) {
      close_stretch(text, top);
      stretch_.open = true;
      stretch_.j = j;
      stretch_.sx = sx;
      stretch_.colour = -1;
    }
    stretch_.u = u;
    stretch_.e = e;
    if (colour >= 0) stretch_.colour = colour;
    return;
  }
  close_stretch(text, top);
  fill(info_.x_origin + sx, top, info_.x_origin + e, top + h_);

  const int cx = to_int(info_.x_origin + sx);
  switch (kind) {
    case L' ':
      if (painter_.mark(kShowSpace)) painter_.draw_space_marks(cx, top, static_cast<int>(u - j));
      break;
    case kWideSpace:
      if (painter_.mark(kShowWideSpace))
        painter_.draw_wide_space_marks(cx, top, static_cast<int>(u - j));
      break;
    case L'\t':
      if (painter_.mark(kShowTab)) draw_tab_marks(text, j, u, sx, top);
      break;
    default:  // drawn as a stretch above
      break;
  }
}

void TextPainter::close_stretch(const wchar_t* text, int top) {
  if (!stretch_.open) return;
  stretch_.open = false;
  fill(info_.x_origin + stretch_.sx, top, info_.x_origin + stretch_.e, top + h_);
  if (stretch_.colour < 0) return;  // spaces alone draw nothing
  use_colour(stretch_.colour);
  draw_units(text, stretch_.j, stretch_.u, stretch_.sx, top);
}

// Draws units j..u from text x sx, each unit advancing by its measured
// width: GDI's own advances (font fallback, pairs) would drift from the
// positions the caret and the selection are computed with. One call draws
// a stretch of one font slot; a pair is drawn on its own, as one glyph.
void TextPainter::draw_units(const wchar_t* text, uint32_t j, uint32_t u, int64_t sx, int top) {
  const TextMetrics& m = painter_;
  INT dx[kChunkUnits];
  while (j < u) {
    const int64_t chunk_x = sx;
    if (step_at(text, j, u) == 2) {
      const int64_t w = advance(m, text + j, sx);
      painter_.draw_pair(to_int(info_.x_origin + chunk_x), top, text + j, to_int(w));
      sx += w;
      j += 2;
      continue;
    }
    const uint8_t slot = m.slot(text + j);
    uint32_t n = 0;
    bool ink = false;
    while (j + n < u && n < kChunkUnits && step_at(text, j + n, u) == 1 &&
           m.slot(text + j + n) == slot) {
      const int64_t w = advance(m, text + j + n, sx);
      dx[n] = to_int(w);
      ink = ink || text[j + n] != L' ';
      ++n;
      sx += w;
    }
    // Spaces alone (between the words of a fallback font, say) draw nothing.
    if (ink) painter_.draw_units(to_int(info_.x_origin + chunk_x), top, slot, text + j, n, dx);
    j += n;
  }
}

// A ">" at the start of every tab of units j..u, the first at text x sx.
void TextPainter::draw_tab_marks(const wchar_t* text, uint32_t j, uint32_t u, int64_t sx, int top) {
  const TextMetrics& m = painter_;
  use_colour(kMarksColour);
  for (; j < u; ++j) {
    if (text[j] == L'\t') TextOutW(dc_, to_int(info_.x_origin + sx), top, L">", 1);
    sx += advance(m, text + j, sx);
  }
}

// The selection over the row of units a..b at top whose text was drawn up
// to text x m: from the selection's start (or the row's start) to its end
// (or the drawn end), the row's full height, so that the rows of a
// selection join. The row is drawn again clipped to that box: one pass more
// over the selected rows only.
void TextPainter::paint_selection(const wchar_t* text, const uint8_t* attrs, uint32_t a, uint32_t b,
                                  int64_t m, int top) {
  if (top < info_.sel_y1 || top > info_.sel_y2) return;
  int64_t left = top == info_.sel_y1 ? info_.sel_x1 : info_.x_origin;
  int64_t right = top == info_.sel_y2 ? info_.sel_x2 : info_.x_origin + m;
  left = std::max<int64_t>(left, zone_.left);
  right = std::min<int64_t>(right, zone_.right);
  if (left >= right) return;
  const RECT box = {to_int(left), top, to_int(right), top + static_cast<int>(h_)};
  const int saved = SaveDC(dc_);
  IntersectClipRect(dc_, box.left, box.top, box.right, box.bottom);
  selected_ = true;
  FillRect(dc_, &box, GetSysColorBrush(COLOR_HIGHLIGHT));
  paint_row(text, attrs, a, b, top);
  selected_ = false;
  RestoreDC(dc_, saved);
  last_ = -1;  // RestoreDC put the text colour of before back
}

// After line's last row (the row above next_top), whose text ended at text
// x m: its mark, and the line break shown selected when the selection goes
// on past it.
void TextPainter::paint_line_end(uint32_t line, int64_t m, int next_top) {
  const bool last_line = line + 1 == view_.wraps().size();
  const int64_t x = info_.x_origin + m;
  const int row_top = next_top - static_cast<int>(h_);
  if (painter_.mark(last_line ? kShowEof : kShowLineEnd)) {
    use_colour(kMarksColour);
    if (last_line) {
      TextOutW(dc_, to_int(x), row_top, L"[EOF]", 5);
    } else {
      TextOutW(dc_, to_int(x), row_top, L"/", 1);
    }
  }
  if (!last_line && info_.sel_y1 < next_top && next_top <= info_.sel_y2) {
    const int64_t left = std::max<int64_t>(x, zone_.left);
    const int64_t right = std::min<int64_t>(x + painter_.widths()[L'/'], zone_.right);
    if (left < right) {
      const RECT box = {to_int(left), row_top, to_int(right), next_top};
      FillRect(dc_, &box, GetSysColorBrush(COLOR_HIGHLIGHT));
      if (painter_.mark(kShowLineEnd)) {
        selected_ = true;
        use_colour(kMarksColour);
        TextOutW(dc_, to_int(x), row_top, L"/", 1);
        selected_ = false;
      }
    }
  }
}

// Fills client rectangle with the background brush (the highlight's in a
// selection; the system owns that brush).
void TextPainter::fill(int64_t left, int64_t top, int64_t right, int64_t bottom) {
  const RECT box = {to_int(left), to_int(top), to_int(right), to_int(bottom)};
  FillRect(dc_, &box, selected_ ? GetSysColorBrush(COLOR_HIGHLIGHT) : painter_.brush());
}

void TextPainter::use_colour(int index) {
  if (selected_) index = kHighlightTextColour;
  if (index == last_) return;
  SetTextColor(dc_, index == kHighlightTextColour ? GetSysColor(COLOR_HIGHLIGHTTEXT)
                                                  : painter_.color(index));
  last_ = index;
}

}  // namespace

void paint_text(const ViewImpl& view, doc::DocImpl& doc, Painter& painter, const PaintInfo& info) {
  TextPainter(view, doc, painter, info).paint();
}

}  // namespace view
}  // namespace scrivel
