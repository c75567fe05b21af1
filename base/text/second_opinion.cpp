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

// uchardet's single-byte answer, or 1252 where the bytes read as Western
// words and not as words in the code page uchardet named: on short text
// its models take the few accented letters of a Western language for those
// of another script.
int confirmed(int named, const uint8_t* data, size_t n) {
  if (named == kCsLatin1 || !is_single_byte(named)) return named;
  uint32_t letters, high_letters;
  if (reads_as_words(static_cast<unsigned>(named), data, n, &letters, &high_letters)) return named;
  return reads_as_western(data, n) ? kCsLatin1 : named;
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
  if (named != kCsAuto) return confirmed(named, data, n);
  // uchardet reads Korean as EUC-KR only (hangul_plausibility.h). Johab's
  // bytes are mostly valid in 949 too, but decode there to hanja and
  // symbols.
  if (reads_as_hangul(kCsEucKr, data, n)) return kCsEucKr;
  if (reads_as_hangul(kCsJohab, data, n)) return kCsJohab;
  // A name the list cannot open still says the script.
  if (reads_as_western(data, n)) return kCsLatin1;
  const unsigned script = windows_code_page_of_script(name);
  uint32_t letters, high_letters;
  if (script && platform_has_code_page(script) &&
      reads_as_words(script, data, n, &letters, &high_letters))
    return static_cast<int>(script);
  return kCsAuto;
}

}  // namespace zevo
