#include "base/text/r_utf5.h"

namespace zevo {

size_t rUtf5::read_line(wchar_t* buffer, size_t size) {
  return split_line(DirectUnits<rUtf5>{*this}, buffer, size);
}

bool rUtf5::is_valid_char(const uint8_t* p, const uint8_t* end) {
  if (*p < 'G' || *p > 'V') return false;
  uint32_t v = *p - 'G';
  // "G" is the digit 0: followed by more digits it only pads the value.
  if (v == 0 && end - p > 1) return false;
  for (++p; p < end; ++p) {
    uint32_t digit;
    if (*p >= '0' && *p <= '9')
      digit = *p - '0';
    else if (*p >= 'A' && *p <= 'F')
      digit = *p - 'A' + 10;
    else
      return false;
    v = v * 16 + digit;
    if (v > 0xFFFF) return false;
  }
  return true;
}

}  // namespace zevo
