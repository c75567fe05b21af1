// rUtf7: UTF-7. Units are handed out from a group of at most three, which a
// refill decodes from the next plain byte or from up to 8 base64 letters:
//
//   letters x0..x7 (6 bits each)  ──►  A = x0 x1 x2[5:2]
//                                      B = x2[1:0] x3 x4 x5[5:4]
//                                      C = x5[3:0] x6 x7
//
// group_[count_ - 1] is always the earliest unit not yet handed out.
#pragma once

#include "base/text/r_basic_utf.h"

namespace zevo {

class rUtf7 final : public rBasicUTF {
 public:
  // Decodes the first group at once, so that the first unit is ready.
  rUtf7(const uint8_t* begin, const uint8_t* end);

  size_t read_line(wchar_t* buffer, size_t size) override;
  wchar_t peek_char() override { return group_[count_ - 1]; }
  void skip_char() override {
    if (--count_ == 0) refill();
  }
  bool at_eof() override { return cur_ == end_ && count_ == 0; }

 private:
  // Decodes the next group from the bytes; leaves count_ 0 only at the end.
  void refill();

  wchar_t group_[3] = {};
  int count_ = 0;           // units of group_ still to hand out
  bool in_base64_ = false;  // between "+" and the end of its letter run
};

}  // namespace zevo
