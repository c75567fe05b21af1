// Where lines break, in bytes and in UTF-16 units alike:
//
//   CR LF   one break of 2
//   CR      one break of 1 (no LF after it)
//   LF      one break of 1, so LF CR is two breaks
//
// Every scan over text in memory takes its breaks from here: the decoders,
// detection, the keyword-file reader and the text store's insertion. None of
// these reads at or beyond the end it is given.
#pragma once

#include <cstddef>

namespace zevo {

constexpr int kCr = 0x0D;
constexpr int kLf = 0x0A;

// True for CR and LF.
template <class Unit>
constexpr bool is_line_break(Unit u) {
  return u == static_cast<Unit>(kCr) || u == static_cast<Unit>(kLf);
}

// The length of the break that starts at p: 2 for CR LF, 1 for any other CR
// or LF, 0 when p holds no break or is end. p[1] is read only before end.
template <class Unit>
inline size_t line_break_length(const Unit* p, const Unit* end) {
  if (p >= end || !is_line_break(*p)) return 0;
  return (*p == static_cast<Unit>(kCr) && end - p >= 2 && p[1] == static_cast<Unit>(kLf)) ? 2 : 1;
}

// The first break at or after p, or end.
template <class Unit>
inline const Unit* find_line_break(const Unit* p, const Unit* end) {
  while (p < end && !is_line_break(*p))
    ++p;
  return p;
}

// The same rule for a source read one unit at a time (source.eof(),
// source.peek()): the break unit `first` has been taken; true when the
// source's next unit belongs to the same break. The source is asked only
// after a CR. (In two steps: written as one expression, it made GCC 12 keep
// the unit on the stack in the per-unit decoders' loop, a store and two loads
// more for every unit.)
template <class Unit, class Source>
inline bool break_goes_on(Unit first, Source& source) {
  if (first != static_cast<Unit>(kCr) || source.eof()) return false;
  return source.peek() == static_cast<Unit>(kLf);
}

}  // namespace zevo
