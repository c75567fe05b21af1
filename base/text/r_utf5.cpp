#include "base/text/r_utf5.h"

namespace zevo {

size_t rUtf5::read_line(wchar_t* buffer, size_t size) {
  return split_line(DirectUnits<rUtf5>{*this}, buffer, size);
}

}  // namespace zevo
