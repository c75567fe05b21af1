// rUtf7: UTF-7. Units are handed out from a group of at most three, which a
// refill decodes from the next plain byte or from up to 8 base64 letters:
//
//   letters x0..x7 (6 bits each)  ──►  A = x0 x1 x2[5:2]
//                                      B = x2[1:0] x3 x4 x5[5:4]
//                                      C = x5[3:0] x6 x7
//
// group_[count_ - 1] is always the earliest unit not yet handed out.
//
// Bad sequences: a byte of 0x80 or above (UTF-7 is 7-bit text); a base64
// run that ends with bits of a unit left over (any length but 0, 3 or 6
// letters after the last whole group, or leftover bits that are not zero);
// a "+" that no letter or "-" follows, or that ends the text. A refill finds
// them; the first unit of its group then carries the finding out.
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
    if (group_bad_) hand_out_bad_group();
    if (--count_ == 0) refill();
  }
  bool at_eof() override { return cur_ == end_ && count_ == 0; }
  void check_unit(wchar_t, size_t index) {
    if (!bad_) return;
    note_bad_sequence(bad_, index);
    bad_ = nullptr;
  }

 private:
  // Decodes the next group from the bytes; leaves count_ 0 only at the end.
  void refill();
  // The decoding of refill; *bad receives the start of a bad sequence among
  // the bytes it takes.
  void decode_group(const uint8_t** bad);
  // The first unit of a group decoded from a bad sequence is being taken.
  void hand_out_bad_group() {
    group_bad_ = false;
    bad_ = cur_ - bad_behind_;
  }

  wchar_t group_[3] = {};
  int count_ = 0;           // units of group_ still to hand out
  bool in_base64_ = false;  // between "+" and the end of its letter run
  // The group came from a bad sequence that starts bad_behind_ bytes before
  // cur_ (a distance, which stays true when the view moves).
  bool group_bad_ = false;
  size_t bad_behind_ = 0;
  // The bad sequence of the unit just taken, for check_unit in the same call.
  const uint8_t* bad_ = nullptr;
};

}  // namespace zevo
