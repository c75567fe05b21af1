// The second opinion of automatic detection: uchardet, asked where the chain
// of charset_detect.h has no certain answer. The rule and the measurements
// behind it are in second_opinion.cpp.
#pragma once

#include "base/text/charset_detect.h"

#include <cstddef>
#include <cstdint>

namespace zevo {

// Whether nkf's guess (an identifier) is doubted: a Shift_JIS or EUC-JP
// guess whose bytes do not read as Japanese text (japanese_plausibility.h)
// plainly enough for the ANSI code page ansi. A doubted guess does not end
// the chain.
bool doubts_japanese_guess(int guess, const uint8_t* data, size_t n, int ansi);

// The answer where the chain would end on doubted_guess (kCsAuto: on the
// ANSI code page ansi): uchardet's, as an identifier, or kCsAuto to keep
// the chain's own.
int second_opinion(int doubted_guess, const uint8_t* data, size_t n, int ansi);

}  // namespace zevo
