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

}  // namespace zevo
