// rUCS<Unit>: fixed-width units read straight from the bytes. unsigned char
// gives Latin-1 (each byte one code point), unsigned short UTF-16 and
// unsigned long the 32-bit units under rUtf32. The end is rounded down to a
// whole unit, so a trailing partial unit is ignored.
//
// Bad sequences: in UTF-16 a surrogate that is not half of a pair, and the
// bytes of a trailing partial unit (found when the reading reaches the end).
// Latin-1 has none: every byte is a character.
#pragma once

#include "base/text/byte_runs.h"
#include "base/text/line_break.h"
#include "base/text/r_basic_utf.h"
#include "base/text/surrogates.h"

namespace zevo {

template <class Unit>
class rUCS : public rBasicUTF {
 public:
  // big_endian: the file's units have their most significant byte first.
  rUCS(const uint8_t* begin, const uint8_t* end, bool big_endian)
      : rBasicUTF(begin, begin + (end - begin) / sizeof(Unit) * sizeof(Unit)),
        swap_(big_endian),
        tail_(static_cast<uint8_t>((end - begin) % sizeof(Unit))) {}

  size_t read_line(wchar_t* buffer, size_t size) override {
    const size_t count = split_line(DirectUnits<rUCS>{*this}, buffer, size);
    note_partial_tail(count);
    return count;
  }
  wchar_t peek_char() override { return static_cast<wchar_t>(unit()); }
  void skip_char() override { cur_ += sizeof(Unit); }
  bool at_eof() override { return cur_ == end_; }
  // UTF-16: only surrogates need a look, so one test per unit.
  void check_unit(wchar_t c, size_t index) {
    if (is_surrogate(c) && checking_) check_surrogate(c, index);
  }
  // A view's end, too, is rounded down to a whole unit (cur is on a unit
  // boundary). Only the last view (soft_end is its end) ends where the file
  // does, so only there is a partial unit left over for good.
  void rebase(const uint8_t* cur, const uint8_t* end, const uint8_t* soft_end) override {
    const uint8_t* whole = cur + (end - cur) / sizeof(Unit) * sizeof(Unit);
    tail_ = soft_end == end ? static_cast<uint8_t>(end - whole) : 0;
    rBasicUTF::rebase(cur, whole, soft_end < whole ? soft_end : whole);
  }

 protected:
  // The unit at the current position in the machine's order. Composed from
  // single bytes: the mapping gives no alignment.
  uint32_t unit() const {
    uint32_t v = 0;
    if (swap_) {
      for (size_t i = 0; i < sizeof(Unit); ++i)
        v = v << 8 | cur_[i];
    } else {
      for (size_t i = sizeof(Unit); i-- > 0;)
        v = v << 8 | cur_[i];
    }
    return v;
  }

  // The bytes after the last whole unit decode to nothing: a bad sequence
  // where the text ends, once the reading gets there.
  void note_partial_tail(size_t count) {
    if (tail_ && state_ == kEOF && cur_ == end_) note_bad_sequence(end_, count);
  }

  const bool swap_;  // true for big-endian files
  uint8_t tail_;     // bytes of a partial unit after end_ at the end of the file
  // The unit before was a high surrogate followed by a low one: this low one
  // completes the pair.
  bool low_expected_ = false;

 private:
  // The surrogate c has just been taken (its bytes end at cur_).
  void check_surrogate(wchar_t c, size_t index) {
    if (is_high_surrogate(c)) {
      if (at_eof() || !is_low_surrogate(rUCS::peek_char()))
        note_bad_sequence(cur_ - sizeof(Unit), index);
      else
        low_expected_ = true;
      return;
    }
    if (low_expected_)
      low_expected_ = false;
    else
      note_bad_sequence(cur_ - sizeof(Unit), index);
  }
};

// The one-byte form needs no byte order.
template <>
inline uint32_t rUCS<unsigned char>::unit() const {
  return *cur_;
}

// Latin-1 has no surrogates to check, so a line is copied in one tight loop
// instead of the unit-by-unit one; the results and states are those of
// split_line. Every byte is a character, so nothing is ever bad.
template <>
inline size_t rUCS<unsigned char>::read_line(wchar_t* buffer, size_t size) {
  state_ = kEOF;
  if (size == 0) {
    if (cur_ != end_) state_ = kEOB;
    return 0;
  }
  const uint8_t* const start = cur_;
  const uint8_t* const limit = soft_end_ != end_ ? soft_end_ : end_;
  const uint8_t* const last = static_cast<size_t>(limit - start) > size ? start + size : limit;
  const uint8_t* p = widen_to_break<false>(start, last, buffer);
  const size_t count = static_cast<size_t>(p - start);
  if (p < last) {
    state_ = kEOL;
    p += take_line_break(p);
  } else if (count == size || p != end_) {
    state_ = kEOB;  // a full buffer, or the soft end of a view
  }
  cur_ = p;
  return count;
}

}  // namespace zevo
