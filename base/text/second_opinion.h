// The second opinion of automatic detection: uchardet and readings of the
// bytes of our own, asked where the chain of charset_detect.h has no
// certain answer. The rule and the measurements
// behind it are in second_opinion.cpp.
#pragma once

#include "base/text/charset_detect.h"

#include <cstddef>
#include <cstdint>

namespace zevo {

// Whether nkf's guess (an identifier) is doubted: a Shift_JIS or EUC-JP
// guess whose bytes do not read as Japanese text (japanese_plausibility.h),
// under every ANSI code page. A doubted guess does not end the chain.
bool doubts_japanese_guess(int guess, const uint8_t* data, size_t n);

// The answer where the chain would end on doubted_guess (kCsAuto: on the
// ANSI code page ansi): uchardet's where it reads the bytes as text, else a
// reading of the bytes of our own (Korean, Western, Chinese), as an
// identifier; kCsAuto to keep the chain's own.
int second_opinion(int doubted_guess, const uint8_t* data, size_t n, int ansi);

}  // namespace zevo
