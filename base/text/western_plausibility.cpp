#include "base/text/western_plausibility.h"

#include <windows.h>

#include <climits>
#include <vector>

namespace zevo {

namespace {

constexpr UINT kWestern = 1252;

enum class Kind { kOther, kLower, kUpper, kQuote };

// Where a character of 1252 may stand in a word: letters by their case;
// quotation marks, dashes and the ellipsis beside or, as apostrophes,
// inside words; every other sign (¹, ³, ¿, ¥, ...) only apart from letters.
Kind kind_of(wchar_t c, WORD type) {
  if (type & C1_ALPHA) return (type & C1_UPPER) ? Kind::kUpper : Kind::kLower;
  switch (c) {
    case 0x00AB:  // « »
    case 0x00BB:
    case 0x2018:  // ‘ ’ ‚
    case 0x2019:
    case 0x201A:
    case 0x201C:  // “ ” „
    case 0x201D:
    case 0x201E:
    case 0x2013:  // – —
    case 0x2014:
    case 0x2026:  // …
    case 0x00B0:  // °
    case 0x00B4:  // ´, written for an apostrophe
      return Kind::kQuote;
    default:
      return Kind::kOther;
  }
}

// The combining marks of 1258 and 874 (Thai's vowel and tone marks).
bool is_combining_mark(wchar_t c) {
  return (c >= 0x0300 && c <= 0x036F) || c == 0x0E31 || (c >= 0x0E34 && c <= 0x0E3A) ||
         (c >= 0x0E47 && c <= 0x0E4E);
}

}  // namespace

bool reads_as_words(unsigned code_page, const uint8_t* data, size_t n, uint32_t* letters,
                    uint32_t* high_letters) {
  *letters = *high_letters = 0;
  if (n == 0 || n > INT_MAX) return false;
  std::vector<wchar_t> text(n);
  const int count =
      MultiByteToWideChar(code_page, MB_ERR_INVALID_CHARS, reinterpret_cast<const char*>(data),
                          static_cast<int>(n), text.data(), static_cast<int>(n));
  if (count != static_cast<int>(n)) return false;  // a byte the code page leaves undefined
  std::vector<WORD> types(n);
  if (!GetStringTypeW(CT_CTYPE1, text.data(), count, types.data())) return false;
  // Vietnamese 1258 writes tone marks as combining marks after the letter,
  // and Thai 874 its vowel and tone marks above and below the consonant:
  // they are of the letter and its case.
  for (size_t i = 0; i < n; ++i)
    if (is_combining_mark(text[i]))
      types[i] = C1_ALPHA | (i > 0 ? types[i - 1] & (C1_UPPER | C1_LOWER) : C1_LOWER);
  bool high = false;
  for (size_t i = 0; i < n; ++i) {
    const bool letter = (types[i] & C1_ALPHA) != 0;
    if (letter) ++*letters;
    if (data[i] < 0x80) {
      // A capital after a small accented letter: "àV" of two kanji in
      // Shift_JIS.
      if ((types[i] & C1_UPPER) && i > 0 && data[i - 1] >= 0x80 && (types[i - 1] & C1_LOWER))
        return false;
      continue;
    }
    high = true;
    const Kind kind = kind_of(text[i], types[i]);
    const bool after_letter = i > 0 && (types[i - 1] & C1_ALPHA);
    const bool before_letter = i + 1 < n && (types[i + 1] & C1_ALPHA);
    if (kind == Kind::kOther && (after_letter || before_letter)) return false;
    // A capital after a small letter: "Ú" in the middle of "perché".
    if (kind == Kind::kUpper && after_letter && (types[i - 1] & C1_LOWER)) return false;
    if (letter) ++*high_letters;
  }
  return high;
}

bool reads_as_western(const uint8_t* data, size_t n) {
  uint32_t letters, high_letters;
  return reads_as_words(kWestern, data, n, &letters, &high_letters) && high_letters * 5 <= letters;
}

}  // namespace zevo
