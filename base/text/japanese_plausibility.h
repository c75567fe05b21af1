// Whether bytes that nkf takes for Shift_JIS or EUC-JP read as Japanese text:
// the characters they decode to, counted by their place in JIS X 0208.
//
// Japanese prose is mostly hiragana, katakana and the common (level 1)
// kanji, with the punctuation of row 1. Text of another language that nkf
// takes for Japanese decodes instead to the rare (level 2) kanji, rows that
// JIS X 0208 leaves empty, half-width katakana or invalid sequences.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zevo {

struct JapaneseCounts {
  uint32_t kana = 0;        // rows 4 and 5: hiragana and katakana
  uint32_t common = 0;      // rows 1 to 3 (symbols, digits, Latin letters) and level 1 kanji
  uint32_t rare = 0;        // any other two-byte character: level 2 kanji, other scripts,
                            // empty rows, extensions, JIS X 0212
  uint32_t half_width = 0;  // half-width katakana
  uint32_t invalid = 0;     // bytes that start no character of the encoding
};

// Counts the characters of data read as kCsShiftJis or kCsEucJp
// (charset_id.h); a character cut by the end of the data is not counted.
JapaneseCounts count_japanese(int charset, const uint8_t* data, size_t n);

enum class JapaneseLikelihood { kJapanese, kDoubtful, kNotJapanese };

// kJapanese: invalid bytes at most 1 % of the characters, at least 20 % of
// the characters kana and at most 10 % rare. kNotJapanese: more invalid
// bytes, at least 16 characters of which under 5 % kana, or at least 8
// with neither kana nor common ones (unless all are half-width katakana).
// Anything between is kDoubtful.
JapaneseLikelihood judge_japanese(const JapaneseCounts& counts);

}  // namespace zevo
