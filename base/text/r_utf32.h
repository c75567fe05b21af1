// rUtf32: UTF-32 in either byte order; a value beyond U+FFFF is handed out as
// a surrogate pair, the high half first (the pending-low flag remembers that
// it was taken). Values beyond U+10FFFF are not checked: the surrogates come
// from the masked bits.
#pragma once

#include "base/text/r_ucs.h"
#include "base/text/surrogates.h"

namespace zevo {

class rUtf32 final : public rUCS<unsigned long> {
 public:
  rUtf32(const uint8_t* begin, const uint8_t* end, bool big_endian)
      : rUCS<unsigned long>(begin, end, big_endian) {}

  size_t read_line(wchar_t* buffer, size_t size) override;
  wchar_t peek_char() override {
    uint32_t v = unit();
    if (v < kFirstSupplementary) return static_cast<wchar_t>(v);
    const SurrogatePair pair = split_code_point(v);
    return pending_low_ ? pair.low : pair.high;
  }
  void skip_char() override {
    if (unit() >= kFirstSupplementary && !pending_low_) {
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
