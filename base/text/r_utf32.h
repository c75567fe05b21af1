// rUtf32: UTF-32 in either byte order; a value beyond U+FFFF is handed out as
// a surrogate pair, the high half first (the pending-low flag remembers that
// it was taken). Values beyond U+10FFFF are not refused: the surrogates come
// from the masked bits.
//
// Bad sequences: a value beyond U+10FFFF, a value that is itself a surrogate
// (D800-DFFF), and the bytes of a trailing partial unit. All of them either
// give surrogate units or none, so the common case costs one test.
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
  void check_unit(wchar_t c, size_t index) {
    if (is_surrogate(c) && checking_) check_value(index);
  }

 private:
  // A surrogate unit has just been taken: the high half of a value beyond
  // U+FFFF (the value is still at cur_), its low half, or a value of its own.
  void check_value(size_t index) {
    if (pending_low_) {
      if (unit() > kLastCodePoint)
        note_bad_sequence(cur_, index);
      else
        low_expected_ = true;
      return;
    }
    if (low_expected_)
      low_expected_ = false;
    else
      note_bad_sequence(cur_ - 4, index);
  }

  bool pending_low_ = false;
};

}  // namespace zevo
