#include "base/text/r_utf32.h"

namespace zevo {

size_t rUtf32::read_line(wchar_t* buffer, size_t size) {
  return split_line(DirectUnits<rUtf32>{*this}, buffer, size);
}

}  // namespace zevo
