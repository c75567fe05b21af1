// rUCS<Unit>: fixed-width units read straight from the bytes. unsigned char
// gives Latin-1 (each byte one code point), unsigned short UTF-16 and
// unsigned long the 32-bit units under rUtf32. The end is rounded down to a
// whole unit, so a trailing partial unit is ignored.
#pragma once

#include "base/text/byte_runs.h"
#include "base/text/line_break.h"
#include "base/text/r_basic_utf.h"

namespace zevo {

template <class Unit>
class rUCS : public rBasicUTF {
 public:
  // big_endian: the file's units have their most significant byte first.
  rUCS(const uint8_t* begin, const uint8_t* end, bool big_endian)
      : rBasicUTF(begin, begin + (end - begin) / sizeof(Unit) * sizeof(Unit)), swap_(big_endian) {}

  size_t read_line(wchar_t* buffer, size_t size) override {
    return split_line(DirectUnits<rUCS>{*this}, buffer, size);
  }
  wchar_t peek_char() override { return static_cast<wchar_t>(unit()); }
  void skip_char() override { cur_ += sizeof(Unit); }
  bool at_eof() override { return cur_ == end_; }
  // A view's end, too, is rounded down to a whole unit (cur is on a unit
  // boundary).
  void rebase(const uint8_t* cur, const uint8_t* end, const uint8_t* soft_end) override {
    const uint8_t* whole = cur + (end - cur) / sizeof(Unit) * sizeof(Unit);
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

  const bool swap_;  // true for big-endian files
};

// The one-byte form needs no byte order.
template <>
inline uint32_t rUCS<unsigned char>::unit() const {
  return *cur_;
}

// Latin-1 has no U+FEFF to drop, so a line is copied in one tight loop
// instead of the unit-by-unit one; the results and states are those of
// split_line.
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
    p += line_break_length(p, end_);
  } else if (count == size || p != end_) {
    state_ = kEOB;  // a full buffer, or the soft end of a view
  }
  cur_ = p;
  return count;
}

}  // namespace zevo
