// The line-number area: its background, the separator line at its right and
// the number of each line on the line's first row. The number is kept as
// decimal text and counted up in place from line to line, so no line needs a
// conversion of its own.
#include "editor/view/view_paint.h"

#include <algorithm>

namespace scrivel {
namespace view {

namespace {

// Room for the largest line number (10 digits) and the carry into an 11th.
constexpr int kNumberUnits = 11;

// n right-aligned in decimal, padded with spaces on the left.
void format_number(uint32_t n, wchar_t (&text)[kNumberUnits]) {
  std::fill(text, text + kNumberUnits, L' ');
  int i = kNumberUnits;
  do {
    text[--i] = static_cast<wchar_t>(L'0' + n % 10);
    n /= 10;
  } while (n != 0 && i > 0);
}

// Adds one to the decimal text: a '9' becomes '0' and carries; a carry into
// a space writes '1'.
void count_up(wchar_t (&text)[kNumberUnits]) {
  for (int i = kNumberUnits - 1; i >= 0; --i) {
    if (text[i] == L' ') {
      text[i] = L'1';
      return;
    }
    if (text[i] != L'9') {
      ++text[i];
      return;
    }
    text[i] = L'0';
  }
}

}  // namespace

void paint_line_numbers(const ViewImpl& view, Painter& painter, const PaintInfo& info) {
  HDC dc = painter.dc();
  const RECT& rc = info.rc;
  const RECT& zone = view.canvas().text_zone();
  const RECT area = {rc.left, rc.top, zone.left, rc.bottom};
  FillRect(dc, &area, painter.brush());
  if (rc.top >= info.y_max) return;

  const int dw = painter.digit_width();
  const int separator = zone.left - dw / 2;
  MoveToEx(dc, separator, rc.top, nullptr);
  LineTo(dc, separator, info.y_max);

  SetTextColor(dc, painter.color(kColorLineNumber));
  wchar_t number[kNumberUnits];
  format_number(info.first_line + 1, number);
  const int64_t h = painter.height();
  const int right_digit = zone.left - 2 * dw;
  const uint32_t lines = view.wraps().size();
  int64_t y = info.y_min;
  for (uint32_t line = info.first_line; y < info.y_max && line < lines; ++line) {
    int x = right_digit;
    for (int i = kNumberUnits - 1; i >= 0 && number[i] != L' '; --i, x -= dw)
      TextOutW(dc, x, static_cast<int>(y), &number[i], 1);
    y += h * view.rows(line);
    count_up(number);
  }
}

}  // namespace view
}  // namespace scrivel
