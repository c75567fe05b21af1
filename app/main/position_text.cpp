/*
 * Turns the zero-based caret, and the anchor if it differs, into one-based text, measuring each
 * column from the line's start unless units are counted.
 */
#include "app/main/position_text.h"

namespace lumora {

uint32_t display_column(const wchar_t* units, uint32_t column, int tab_step) {
  // At least 1, since the tab branch divides by it.
  const uint32_t step = tab_step > 0 ? static_cast<uint32_t>(tab_step) : 1;
  uint32_t x = 0;
  for (uint32_t i = 0; i < column; ++i) {
    const wchar_t u = units[i];
    // With step 4, a tab at 5 moves to 8, and one at 4, already on a stop, also to 8.
    if (u == L'\t')
      x = (x / step + 1) * step;
    else if (u < 0x80 || (u >= 0xFF60 && u <= 0xFF9F))
      x += 1;
    else
      x += 2;  // a surrogate pair counts 2 + 2
  }
  return x;
}

namespace {

void append_number(zevo::String& text, uint32_t n) {
  zevo::String digits;
  digits.set_int(static_cast<int>(n));
  text.append(digits.c_str(), digits.length());
}

void append_position(zevo::String& text, const scrivel::DPos& p, const wchar_t* units,
                     bool count_units, int tab_step) {
  // Counting units never reads the line. For "a", tab and column 2 at step 4, it shows 3,
  // otherwise 5.
  const uint32_t column = count_units ? p.column : display_column(units, p.column, tab_step);
  text.append(L"(", 1);
  append_number(text, p.line + 1);
  text.append(L",", 1);
  append_number(text, column + 1);
  text.append(L")", 1);
}

}  // namespace

zevo::String position_text(const scrivel::DPos& caret, const wchar_t* caret_line,
                           const scrivel::DPos& anchor, const wchar_t* anchor_line,
                           bool count_units, int tab_step) {
  zevo::String text;
  append_position(text, caret, caret_line, count_units, tab_step);
  // With both ends equal, anchor_line is not read.
  if (!(anchor == caret)) {
    text.append(L" - ", 3);
    append_position(text, anchor, anchor_line, count_units, tab_step);
  }
  return text;
}

}  // namespace lumora
