// Whether bytes read as UTF-8: the counts of whole multi-byte sequences and
// of invalid ones, and the rule that turns them into "valid UTF-8", "UTF-8
// with a few damaged bytes" or "not UTF-8" for automatic detection
// (charset_detect.h). The figures behind the rule are in utf8_validity.cpp.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zevo {

struct Utf8Counts {
  uint32_t multi_byte = 0;  // whole, shortest-form sequences of 2 to 4 bytes
  uint32_t two_byte = 0;    // of them, those of two bytes (U+0080-U+07FF)
  // Of the two-byte ones, those whose character short text rarely holds
  // (IPA, modifier letters, combining marks, Coptic, Hebrew, Arabic, ...):
  // what UTF-8 makes of a Japanese look-alike's bytes (utf8_validity.cpp).
  uint32_t unusual = 0;
  // Maximal invalid subparts: a lead byte with the following bytes that were
  // valid for it, or one byte that starts no sequence. A sequence cut by the
  // end of the bytes is not among them (cut_at_end).
  uint32_t invalid = 0;
  bool cut_at_end = false;  // the bytes end inside a sequence valid so far
};

// The bytes read as strict UTF-8: no overlong form, no surrogate, nothing
// beyond U+10FFFF.
Utf8Counts count_utf8(const uint8_t* data, size_t n);

enum class Utf8Reading {
  kNotUtf8,  // no multi-byte sequence, too many invalid ones, or left to the guess
  kValid,    // every sequence whole, at least one of several bytes
  kDamaged,  // UTF-8 with a few invalid sequences
};

// How the bytes read as Shift_JIS or as EUC-JP, the better of the two.
enum class JapaneseReading {
  kInvalid,  // each finds an invalid byte
  kClean,    // one reads them without an invalid byte
  kProse,    // and as Japanese prose, kana among it (japanese_plausibility.h)
};

// The rule of detection over the counts. more_follows: the bytes are the
// first part of a longer file, so that a sequence cut by their end is no
// damage. ansi: the ANSI code page. japanese: the bytes read as Japanese.
Utf8Reading judge_utf8(const Utf8Counts& counts, bool more_follows, int ansi,
                       JapaneseReading japanese);

// The rule over the bytes themselves: counts them, and reads them as
// Japanese only where the rule asks.
Utf8Reading read_as_utf8(const uint8_t* data, size_t n, bool more_follows, int ansi);

}  // namespace zevo
