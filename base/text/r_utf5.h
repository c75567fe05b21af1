// rUtf5: UTF-5, where a lead byte "G" to "V" carries the first hexadecimal
// digit (0 to 15) of a code point and each following byte "0" to "9" or "A"
// to "F" one more. Nothing is checked: any byte not above "F" continues the
// character, and the value is truncated to 16 bits.
#pragma once

#include "base/text/r_basic_utf.h"

namespace zevo {

class rUtf5 final : public rBasicUTF {
 public:
  rUtf5(const uint8_t* begin, const uint8_t* end) : rBasicUTF(begin, end) {}

  size_t read_line(wchar_t* buffer, size_t size) override;
  wchar_t peek_char() override {
    uint32_t v = *cur_ - 0x47u;
    for (const uint8_t* p = cur_ + 1; p < end_ && *p <= 0x46; ++p)
      v = v * 16 + (*p >= '0' && *p <= '9' ? *p - 0x30u : *p - 0x37u);
    return static_cast<wchar_t>(v);
  }
  void skip_char() override {
    ++cur_;
    while (cur_ < end_ && *cur_ <= 0x46)
      ++cur_;
  }
  bool at_eof() override { return cur_ == end_; }
};

}  // namespace zevo
