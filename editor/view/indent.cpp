/*
 * Measures one line's units for indenting and keeps no state. spaces_to_tab_stop builds on the
 * count from letters_before, and step_of keeps the step at 1 or more, so the divisions never meet
 * a zero.
 */
#include "editor/view/indent.h"

#include "base/text/surrogates.h"

namespace scrivel {
namespace view {

namespace {

uint32_t step_of(int tab_step) {
  return tab_step > 0 ? static_cast<uint32_t>(tab_step) : 1;
}

}  // namespace

uint32_t leading_blanks(const wchar_t* units, uint32_t n) {
  uint32_t i = 0;
  while (i < n && (units[i] == L' ' || units[i] == L'\t'))
    ++i;
  return i;
}

uint32_t letters_before(const wchar_t* units, uint32_t column, int tab_step) {
  const uint32_t step = step_of(tab_step);
  uint32_t x = 0;
  for (uint32_t i = 0; i < column; ++i) {
    const wchar_t u = units[i];
    if (u == L'\t') {
      // The division rounds down, so a tab already on a stop moves a full step: with step 4, both
      // 4 and 6 become 8.
      x = (x / step + 1) * step;
    } else if (u < 0x80 || (u >= 0xFF61 && u <= 0xFF9F)) {
      x += 1;
    } else if (!zevo::is_low_surrogate(u)) {
      x += 2;  // the high half of a pair counts for the whole character
    }
  }
  return x;
}

uint32_t spaces_to_tab_stop(const wchar_t* units, uint32_t column, int tab_step) {
  const uint32_t step = step_of(tab_step);
  // On a stop the remainder is 0 and the result a whole step, never 0.
  return step - letters_before(units, column, tab_step) % step;
}

uint32_t unindent_length(const wchar_t* units, uint32_t n, int tab_step) {
  if (n > 0 && units[0] == L'\t') return 1;
  const uint32_t step = step_of(tab_step);
  uint32_t i = 0;
  while (i < n && i < step && units[i] == L' ')
    ++i;
  return i;
}

}  // namespace view
}  // namespace scrivel
