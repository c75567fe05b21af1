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

// The indices in pattern[0 .. m) (m > 0) of the two units least common in
// text, *first < *second, or both 0 when m is 1: with ignore_case an ASCII
// letter counts as common as its commoner case. The earlier index wins a
// tie.
void rarest_two_units(const wchar_t* pattern, int32_t m, bool ignore_case, int32_t* first,
                      int32_t* second);

}  // namespace lumora
