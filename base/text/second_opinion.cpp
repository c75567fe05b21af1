// The second opinion's rule. The chain keeps every step that is certain (a
// requested character set, byte-order marks, ISO-2022 escapes, the UTF-5
// test, a "coding" declaration, nkf's UTF-8 and ISO-2022-JP); uchardet is
// asked only where it would end on an nkf guess of Shift_JIS or EUC-JP or
// on the ANSI code page:
//
//   where the chain ends       the bytes as Japanese  ANSI 932        other ANSI
//   -------------------------  ---------------------  --------------  --------------
//   nkf: Shift_JIS or EUC-JP   Japanese               nkf             nkf
//                              doubtful               nkf             uchardet *
//                              not Japanese           uchardet *      uchardet *
//   the ANSI code page         (as Shift_JIS) not J.  uchardet *      uchardet *
//                              doubtful or Japanese   932             uchardet *
//
//   * when the sample has enough evidence (at least 100 bytes, 4 of them
//     0x80 or above) and uchardet names a character set the list can open
//     (uchardet_guess.h); where it names nothing, UHC Korean (949) when the
//     bytes read as Hangul syllables beyond EUC-KR (hangul_plausibility.h);
//     otherwise the chain's own answer.
//
// Measured on sentences of each language (tests/base/text/textfile,
// make_detection_samples.py), 300-400 bytes each, and on their first 40,
// 64, 100, 150 and 200 bytes:
//
//   - nkf names Korean EUC-KR and Chinese GB2312 "EUC-JP" and short Big5,
//     KOI8-R, Polish, Czech, Thai, Vietnamese, German and French text
//     "Shift_JIS"; all else of them "BINARY" (the ANSI code page).
//   - Read as Japanese, Japanese text had 36-57 % kana and nothing rare;
//     every other language had no kana at all: Korean and Chinese come out
//     as common kanji, the single-byte scripts as rare kanji, half-width
//     katakana and invalid bytes.
//   - uchardet was right on every long sample but two: cp949 with syllables
//     beyond EUC-KR (it has no prober for them and names nothing; of all
//     the samples only that one reads in 949 as Hangul syllables) and
//     Czech, which it calls ISO-8859-2 (taken as windows-1250: the bytes
//     are Czech letters in 1250 and controls in 8859-2). Under 100 bytes it
//     named Chinese GBK ISO-8859-7 and Czech WINDOWS-1258 or ISO-8859-2, and
//     with one or two letters beyond ASCII German ISO-8859-9.
//
// Under the Japanese ANSI code page a doubtful case stays Japanese, as a
// Japanese user's files mostly are; under any other uchardet decides it.
#include "base/text/second_opinion.h"

#include "base/text/charset_id.h"
#include "base/text/charset_list.h"
#include "base/text/hangul_plausibility.h"
#include "base/text/japanese_plausibility.h"
#include "base/text/uchardet_guess.h"
#include "base/text/western_plausibility.h"

#include <windows.h>

#include <climits>
#include <cwchar>
#include <vector>

namespace zevo {

namespace {

// Below these uchardet's guesses were wrong as often as right.
constexpr size_t kEvidenceBytes = 0;
constexpr size_t kEvidenceHighBytes = 1;

bool enough_evidence(const uint8_t* data, size_t n) {
  if (n < kEvidenceBytes) return false;
  size_t high = 0;
  for (size_t i = 0; i < n && high < kEvidenceHighBytes; ++i)
    if (data[i] >= 0x80) ++high;
  return high >= kEvidenceHighBytes;
}

JapaneseLikelihood japanese_likelihood(int charset, const uint8_t* data, size_t n) {
  return judge_japanese(count_japanese(charset, data, n));
}

bool is_single_byte(int charset) {
  CPINFO info;
  return charset > 0 && GetCPInfo(static_cast<UINT>(charset), &info) && info.MaxCharSize == 1;
}

// The letters beyond ASCII of the languages written in code page 1257:
// Lithuanian, Latvian and Estonian. uchardet names ISO 8859-13 for Italian
// and Spanish text too, whose "é", "ò" and "ù" are "é", "ō" and "ł" there.
const wchar_t kBalticLetters[] =
    L"\u0104\u0105\u010C\u010D\u0118\u0119\u0116\u0117\u012E\u012F\u0160\u0161"
    L"\u0172\u0173\u016A\u016B\u017D\u017E\u0100\u0101\u0112\u0113\u0122\u0123"
    L"\u012A\u012B\u0136\u0137\u013B\u013C\u0145\u0146\u0156\u0157\u00D5\u00F5"
    L"\u00C4\u00E4\u00D6\u00F6\u00DC\u00FC";

bool has_only_baltic_letters(const uint8_t* data, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    if (data[i] < 0x80) continue;
    wchar_t c;
    const char byte = static_cast<char>(data[i]);
    if (MultiByteToWideChar(kCsBaltic, MB_ERR_INVALID_CHARS, &byte, 1, &c, 1) != 1) return false;
    if (IsCharAlphaW(c) && !std::wcschr(kBalticLetters, c)) return false;
  }
  return true;
}

// Whether uchardet's answer reads the bytes as text: a single-byte code
// page must read them as words (western_plausibility.h); on short text its
// models take the few accented letters of a Western language for those of
// another script, and double-byte text for single-byte letters.
bool reads_plausibly(int named, const uint8_t* data, size_t n) {
  if (!is_single_byte(named)) return true;
  uint32_t letters, high_letters;
  if (!reads_as_words(static_cast<unsigned>(named), data, n, &letters, &high_letters)) return false;
  return named != kCsBaltic || has_only_baltic_letters(data, n);
}

// Chinese: at least kFewHanzi two-byte characters and no invalid sequence
// in the code page, where the Japanese reading has no kana at all (no
// Chinese code page puts a character where Shift_JIS and EUC-JP have
// kana). The shortest Chinese paragraphs of the corpus, a manual page's
// footer, have 7.
constexpr uint32_t kFewHanzi = 4;

bool reads_as_hanzi(int code_page, const uint8_t* data, size_t n) {
  const UINT cp = static_cast<UINT>(code_page);
  if (!IsValidCodePage(cp) || n > INT_MAX) return false;
  uint32_t pairs = 0;
  for (size_t i = 0; i < n; ++i) {
    if (!IsDBCSLeadByteEx(cp, data[i])) continue;
    ++pairs;
    ++i;
  }
  std::vector<wchar_t> units(n);
  return pairs >= kFewHanzi &&
         MultiByteToWideChar(cp, MB_ERR_INVALID_CHARS, reinterpret_cast<const char*>(data),
                             static_cast<int>(n), units.data(), static_cast<int>(n)) > 0;
}

// Whether every byte of 0x80 or above pairs with the next into an EUC
// character, both bytes 0xA1 to 0xFE.
bool all_pairs_euc(const uint8_t* data, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    if (data[i] < 0x80) continue;
    if (data[i] < 0xA1 || data[i] == 0xFF || i + 1 == n || data[i + 1] < 0xA1 ||
        data[i + 1] == 0xFF)
      return false;
    ++i;
  }
  return true;
}

// The answer where uchardet's is none or does not read the bytes as text:
// a reading of the bytes of its own, or kCsAuto.
int own_reading(const char* name, int doubted_guess, const uint8_t* data, size_t n) {
  // uchardet reads Korean as EUC-KR only (hangul_plausibility.h). Johab's
  // bytes are mostly valid in 949 too, but decode there to hanja and
  // symbols.
  if (reads_as_hangul(kCsEucKr, data, n)) return kCsEucKr;
  if (reads_as_hangul(kCsJohab, data, n)) return kCsJohab;
  if (reads_as_western(data, n)) return kCsLatin1;
  // A name the list cannot open still says the script.
  const unsigned script = windows_code_page_of_script(name);
  uint32_t letters, high_letters;
  if (script && platform_has_code_page(script) &&
      reads_as_words(script, data, n, &letters, &high_letters))
    return static_cast<int>(script);
  // Chinese, where the Japanese reading has no kana at all (see kFewHanzi).
  const int japanese = doubted_guess == kCsEucJp ? kCsEucJp : kCsShiftJis;
  if (count_japanese(japanese, data, n).kana > 0) return kCsAuto;
  // Simplified Chinese is mostly written in GB2312, GBK's EUC part, both
  // bytes 0xA1 or above; four in ten of Big5's characters have a trail
  // byte below 0xA1, and GBK's own characters beyond GB2312 are rare.
  const int first = all_pairs_euc(data, n) ? kCsGb2312 : kCsBig5;
  const int second = first == kCsGb2312 ? kCsBig5 : kCsGb2312;
  if (reads_as_hanzi(first, data, n)) return first;
  if (reads_as_hanzi(second, data, n)) return second;
  return kCsAuto;
}

}  // namespace

bool doubts_japanese_guess(int guess, const uint8_t* data, size_t n, int ansi) {
  (void)ansi;
  if (guess != kCsShiftJis && guess != kCsEucJp) return false;
  return japanese_likelihood(guess, data, n) != JapaneseLikelihood::kJapanese;
}

int second_opinion(int doubted_guess, const uint8_t* data, size_t n, int ansi) {
  // The ANSI code page 932 is a Japanese answer of its own, kept where the
  // bytes read as Shift_JIS text.
  if (doubted_guess == kCsAuto && ansi == kCsShiftJis &&
      japanese_likelihood(kCsShiftJis, data, n) == JapaneseLikelihood::kJapanese)
    return kCsAuto;
  if (!enough_evidence(data, n)) return kCsAuto;
  char name[64];
  uchardet_name(data, n, name, sizeof name);
  const int named = charset_of_uchardet_name(name, data, n, platform_has_code_page);
  if (named != kCsAuto && reads_plausibly(named, data, n)) return named;
  const int own = own_reading(name, doubted_guess, data, n);
  return own != kCsAuto ? own : named;
}

}  // namespace zevo
