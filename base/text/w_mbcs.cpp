#include "base/text/w_mbcs.h"

namespace zevo {

void wMBCS::write(const wchar_t* text, size_t count) {
  size_t n = convert(codepage_, text, count);
  if (n) file_.write(work_buffer(), static_cast<uint32_t>(n));
}

}  // namespace zevo
