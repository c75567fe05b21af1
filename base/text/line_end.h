// The line-end style of a text file: what the reader finds, what the writer
// puts between lines. The values are the ones settings files store and
// lmconv's -b option takes, so they never change.
#pragma once

#include <cstdint>

namespace zevo {

enum LineEnd : int {
  kLineEndCr = 0,    // U+000D alone
  kLineEndLf = 1,    // U+000A alone
  kLineEndCrLf = 2,  // U+000D U+000A
};

// True when value is one of the styles above (a stored or typed-in value may
// be anything).
constexpr bool is_line_end(int value) {
  return value >= kLineEndCr && value <= kLineEndCrLf;
}

// How many line ends of each kind a whole file holds, as the decoders take
// them: CR LF is one line end of its own kind, never a CR and an LF.
struct LineEndCounts {
  uint32_t cr = 0;
  uint32_t lf = 0;
  uint32_t crlf = 0;
};

constexpr bool has_line_ends(const LineEndCounts& c) {
  return c.cr + c.lf + c.crlf > 0;
}

// The style of a text with cr CR and lf LF characters (a CR LF counts one of
// each): the one kind when it outnumbers the other more than twice, CR LF
// otherwise, so that a few stray ends do not decide.
constexpr LineEnd line_end_style(uint64_t cr, uint64_t lf) {
  return cr > 2 * lf ? kLineEndCr : lf > 2 * cr ? kLineEndLf : kLineEndCrLf;
}

// The same rule over counted line ends.
constexpr LineEnd line_end_style(const LineEndCounts& c) {
  return line_end_style(uint64_t{c.cr} + c.crlf, uint64_t{c.lf} + c.crlf);
}

}  // namespace zevo
