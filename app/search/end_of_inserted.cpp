/*
 * Computes the end position from the inserted text alone, one line break at a time.
 */
#include "app/search/end_of_inserted.h"

#include "base/text/line_break.h"

namespace lumora {

scrivel::DPos end_of_inserted(const scrivel::DPos& at, const wchar_t* text, uint32_t n) {
  scrivel::DPos e = at;
  const wchar_t* end = text + n;
  const wchar_t* p = zevo::find_line_break(text, end);
  e.column += static_cast<uint32_t>(p - text);
  while (p < end) {
    const wchar_t* from = p + zevo::line_break_length(p, end);
    p = zevo::find_line_break(from, end);
    ++e.line;
    // Set, not added: only the first piece continues the old column; "ab\n" at column 5 ends at
    // column 0, one line down.
    e.column = static_cast<uint32_t>(p - from);
  }
  return e;
}

}  // namespace lumora
