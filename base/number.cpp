#include "base/number.h"

namespace zevo {

int parse_int(const wchar_t* text) {
  bool negative = false;
  if (*text == L'-') {
    negative = true;
    ++text;
  }
  // Unsigned arithmetic wraps instead of overflowing on over-long digit runs.
  unsigned value = 0;
  for (; *text; ++text) {
    if (*text < L'0' || *text > L'9') return 0;
    value = value * 10u + static_cast<unsigned>(*text - L'0');
  }
  return static_cast<int>(negative ? 0u - value : value);
}

}  // namespace zevo
