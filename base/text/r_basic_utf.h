// rBasicUTF: line splitting for the decoders that produce one UTF-16 unit at a
// time through four small operations (peek_char, get_char, skip_char, at_eof).
//
//   read_line:  at_eof? ── yes ──► kEOF
//                  │ no
//               get_char ── CR/LF ──► kEOL (CR LF taken as one line end)
//                  │
//               store; buffer full? ──► kEOB
//
// Every unit is text, U+FEFF included: a byte-order mark is skipped by
// make_decoder before the first unit, where it is one, and a U+FEFF after it
// is a character that a save writes back.
//
// The virtual read_line here serves any subclass. Each concrete decoder
// overrides it with split_line over DirectUnits<itself>, the same loop with
// the per-unit calls bound statically, so no virtual call happens per unit.
//
// After each unit the loop calls the decoder's check_unit (unit, index in
// the call): the decoder's look for bad sequences, bound statically too. The
// default does nothing; a decoder that looks keeps the common case to one
// test (UTF-16 and UTF-32: is the unit a surrogate?). The virtual form of the
// loop does not check.
#pragma once

#include "base/text/decoder.h"
#include "base/text/line_break.h"

namespace zevo {

class rBasicUTF : public TextFileRPimpl {
 public:
  size_t read_line(wchar_t* buffer, size_t size) override;
  // The next UTF-16 unit, not consumed.
  virtual wchar_t peek_char() = 0;
  // peek_char, then skip_char.
  virtual wchar_t get_char() {
    wchar_t c = peek_char();
    skip_char();
    return c;
  }
  // Consumes one unit.
  virtual void skip_char() = 0;
  virtual bool at_eof() = 0;
  // Called by the loop after each unit it takes, with the number of units
  // the call had stored before it; a decoder hides this with its own check.
  void check_unit(wchar_t, size_t) {}

 protected:
  rBasicUTF(const uint8_t* begin, const uint8_t* end) : TextFileRPimpl(begin, end) {}

  // The per-unit calls of decoder D bound statically (qualified calls, so
  // they inline).
  template <class D>
  struct DirectUnits {
    D& d;
    wchar_t get() {
      wchar_t c = d.D::peek_char();
      d.D::skip_char();
      return c;
    }
    wchar_t peek() { return d.D::peek_char(); }
    void skip() { d.D::skip_char(); }
    bool eof() { return d.D::at_eof(); }
    void check(wchar_t c, size_t index) { d.D::check_unit(c, index); }
  };

  // The line-splitting loop over the units u hands out.
  template <class Units>
  size_t split_line(Units u, wchar_t* buffer, size_t size);
};

template <class Units>
size_t rBasicUTF::split_line(Units u, wchar_t* buffer, size_t size) {
  state_ = kEOF;
  if (size == 0) {
    // Nothing fits; say whether anything is left.
    if (!u.eof()) state_ = kEOB;
    return 0;
  }
  size_t count = 0;
  for (;;) {
    if (u.eof()) return count;
    // A call stops at the soft end of a view of a large file, so that the
    // view can move. (Without a view, soft_end_ is end_, where rUtf7 may
    // still hold units decoded ahead.)
    if (cur_ >= soft_end_ && soft_end_ != end_) {
      state_ = kEOB;
      return count;
    }
    wchar_t c = u.get();
    u.check(c, count);
    if (is_line_break(c)) {
      state_ = kEOL;
      const bool pair = break_goes_on(c, u);
      if (pair) {
        u.skip();
        u.check(static_cast<wchar_t>(kLf), count);
      }
      count_line_break(c == static_cast<wchar_t>(kCr), pair);
      return count;
    }
    buffer[count++] = c;
    // A full buffer is kEOB even when the input ended with this unit; the
    // next call then reports kEOF with no units.
    if (count == size) {
      state_ = kEOB;
      return count;
    }
  }
}

}  // namespace zevo
