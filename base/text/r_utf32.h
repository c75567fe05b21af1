// rUtf32: UTF-32 in either byte order; a value beyond U+FFFF is handed out as
// a surrogate pair, the high half first (the pending-low flag remembers that
// it was taken). Values beyond U+10FFFF are not checked: the surrogates come
// from the masked bits.
#pragma once

#include "base/text/r_ucs.h"

namespace zevo {

class rUtf32 final : public rUCS<unsigned long> {
 public:
  rUtf32(const uint8_t* begin, const uint8_t* end, bool big_endian)
      : rUCS<unsigned long>(begin, end, big_endian) {}

  size_t read_line(wchar_t* buffer, size_t size) override;
  wchar_t peek_char() override {
    uint32_t v = unit();
    if (v < 0x10000) return static_cast<wchar_t>(v);
    if (!pending_low_) return static_cast<wchar_t>(0xD800 + ((v - 0x10000) >> 10 & 0x3FF));
    return static_cast<wchar_t>(0xDC00 + (v & 0x3FF));
  }
  void skip_char() override {
    if (unit() >= 0x10000 && !pending_low_) {
      pending_low_ = true;  // the low surrogate of the same value comes next
      return;
    }
    pending_low_ = false;
    cur_ += 4;
  }

 private:
  bool pending_low_ = false;
};

}  // namespace zevo
