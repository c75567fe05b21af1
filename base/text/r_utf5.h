// rUtf5: UTF-5, where a lead byte "G" to "V" carries the first hexadecimal
// digit (0 to 15) of a code point and each following byte "0" to "9" or "A"
// to "F" one more. Decoding refuses nothing: any byte not above "F"
// continues the character, and the value is truncated to 16 bits.
//
// Bad sequences (each UTF-5 character stands for one UTF-16 unit, written
// in its shortest form): a lead byte outside "G" to "V", a following byte
// that is no digit, a value beyond 16 bits, and a lead "G" (a zero digit)
// with digits after it.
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
    const uint8_t* const start = cur_;
    ++cur_;
    while (cur_ < end_ && *cur_ <= 0x46)
      ++cur_;
    if (checking_ && !is_valid_char(start, cur_)) bad_ = start;
  }
  bool at_eof() override { return cur_ == end_; }
  // skip_char has looked at the character of the unit just taken.
  void check_unit(wchar_t, size_t index) {
    if (!bad_) return;
    note_bad_sequence(bad_, index);
    bad_ = nullptr;
  }

 private:
  // Whether [p, end) is one UTF-5 character in its shortest form.
  static bool is_valid_char(const uint8_t* p, const uint8_t* end);

  // The character skip_char has just passed, when it was bad; taken by
  // check_unit within the same call.
  const uint8_t* bad_ = nullptr;
};

}  // namespace zevo
