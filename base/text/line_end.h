// The line-end style of a text file: what the reader finds, what the writer
// puts between lines. The values are the ones settings files store and
// lmconv's -b option takes, so they never change.
#pragma once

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

}  // namespace zevo
