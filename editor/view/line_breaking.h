// Where a wrapped row may end when rows break between words: after a space,
// and around the characters of Chinese and Japanese text, which are words of
// their own, but never before a closing mark or small kana nor after an
// opening mark.
//
//   "the quick brown fox"   the quick |brown fox      after a space
//   "これは「本」です。"     これは|「本」で|す。       never |。 |」 「|
//
// The rule decides only where a break may fall; the wrapping (view_wrap.cpp)
// measures, and falls back to any unit when no break fits in a row.
// Window-free: a plain function of the units.
#pragma once

#include <cstdint>

namespace scrivel {
namespace view {

// Units that end a word and may hang past the right edge: the space, the
// tab and the ideographic space U+3000.
bool is_break_space(wchar_t u);

// Whether a row may end before unit i of the line p[0 .. n) (0 < i < n):
// between the two halves of a surrogate pair, before a combining mark,
// before a space, before a closing mark and after an opening mark never;
// after a space, and before or after an ideograph, kana or a fullwidth form
// otherwise.
bool can_break_before(const wchar_t* p, uint32_t n, uint32_t i);

// The end of a row that starts at s when units s .. fit - 1 fit in the row
// and unit fit does not (s < fit < n): after the run of spaces at fit (they
// hang past the edge), else at the last place in s + 1 .. fit where a row
// may end, else at fit itself (one word wider than the row breaks at the
// last unit that fits).
uint32_t word_row_end(const wchar_t* p, uint32_t n, uint32_t s, uint32_t fit);

}  // namespace view
}  // namespace scrivel
