/*
 * Splits UTF-32 text into lines of UTF-16 units.
 */
#include "base/text/r_utf32.h"

namespace zevo {

size_t rUtf32::read_line(wchar_t* buffer, size_t size) {
  const size_t count = split_line(DirectUnits<rUtf32>{*this}, buffer, size);
  // Must follow split_line, whose final state_ it tests.
  note_partial_tail(count);
  return count;
}

}  // namespace zevo
