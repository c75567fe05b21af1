// How common a UTF-16 unit is in the texts people search (source code and
// prose), so that the forward scan can look for the pattern's rarest unit:
// in C source a space or an "e" stands at every fifth to tenth unit, a
// capital or a digit at one in a hundred or fewer, and a candidate begin
// costs a comparison of the whole pattern.
#pragma once

#include <cstdint>

namespace lumora {

// Larger for commoner units: printable ASCII and the tab by a fixed
// ranking (the space, small letters, the tab and the common punctuation
// first, then digits and capitals), 2 and more; the other controls and a
// high surrogate (which starts every character beyond the Basic
// Multilingual Plane of its block) 1; every other unit 0.
uint32_t unit_commonness(wchar_t u);

// The index in pattern[0 .. m) (m > 0) of the unit least common in text:
// with ignore_case an ASCII letter counts as common as its commoner case.
// The first such index on ties.
int32_t rarest_unit_index(const wchar_t* pattern, int32_t m, bool ignore_case);

}  // namespace lumora
