// The second opinion's rule. The chain keeps every step that is certain (a
// requested character set, byte-order marks, ISO-2022 escapes, the UTF-5
// test, a "coding" declaration, nkf's UTF-8 and ISO-2022-JP); the second
// opinion is asked only where it would end on an nkf guess of Shift_JIS or
// EUC-JP or on the ANSI code page, in both locales and at every length
// (once a byte is 0x80 or above):
//
//   where the chain ends       the bytes as Japanese (japanese_plausibility.h)
//   -------------------------  ---------------------------------------------
//   nkf: Shift_JIS or EUC-JP   Japanese: nkf         otherwise: asked
//   the ANSI code page 932     Japanese: 932         otherwise: asked
//   any other ANSI code page   asked
//
// (Valid UTF-8 that the chain left to the guess and that Shift_JIS reads
// with half-width katakana is not taken for Japanese.)
//
// The answer, in this order:
//   1. uchardet's name, where the list can open it (uchardet_guess.h) and,
//      for a single-byte code page, the bytes read there as words
//      (western_plausibility.h), Baltic ones with Baltic letters only and
//      enough of them; no single-byte code page for valid UTF-8; 1252 for
//      Western words whose bytes read the same in 1252 as in the Latin
//      code page named (short French "détails" named 1250 or 1258);
//   2. a reading of our own: valid UTF-8; Korean in 949, then in Johab
//      (hangul_plausibility.h); Western words in 1252; words in the Windows
//      code page of the script uchardet named (its DOS, Mac and ISO 8859
//      names the list cannot open); Chinese, GB2312 or Big5 by the byte
//      pairs, where the Japanese reading has no kana;
//   3. uchardet's answer even so, unless it does not read as words and the
//      Japanese reading is clean; or the chain's own.
//
// Measured on the corpus of tests/base/text/textfile (make_manual_corpus.py):
// 40 paragraphs of translated manual pages for each of 13 languages and 36
// Korean ones, 60-400 bytes, in 17 legacy encodings (672 samples) and in
// UTF-8 (556), read under ANSI 1252 and 932:
//
//   - nkf names most legacy samples Shift_JIS (Western, Central European,
//     Vietnamese) or EUC-JP (Italian, Chinese GB2312, Korean, Russian), the
//     rest "BINARY". Read as Japanese, every Japanese paragraph had 20 % kana
//     or more; the others had none or a stray pair.
//   - The rule before (asked from 100 bytes with 4 high ones, a doubtful
//     guess kept under 932) opened 354 (1252) and 321 (932) of the legacy
//     samples right, 22 and 18 of the 218 under 100 bytes; uchardet alone
//     586, 593 with the names added here. It takes a few accented Western
//     letters for IBM852, ISO-8859-13, VISCII or MAC-CENTRALEUROPE, a few
//     UTF-8 sequences for TIS-620, names nothing for short Chinese and any
//     Johab, and GB18030 for some Big5.
//   - This rule opens 666 of the 672 right under each ANSI code page, all
//     80 Japanese ones among them, and every UTF-8 sample (with the chain's
//     valid-UTF-8 step): 214 of 218 of 60-99 bytes, 303 of 306 of 100-199
//     and 148 of 148 of 200-400, so it is asked at every length. Tuned on
//     the even-numbered paragraphs (333 of 336), it opened 332 of the 336
//     odd-numbered ones, which were looked at too before the last rules
//     (Baltic letters and share, the clean Japanese reading); a second
//     draw of 574 paragraphs with another seed, none of them seen while
//     tuning, opened 571 right (all Japanese and UTF-8 ones). The misses:
//     Western text uchardet calls Central European or Vietnamese whose
//     letters exist there too, Czech it calls MAC-CENTRALEUROPE that reads
//     as Western words, Big5 it calls GB18030, Vietnamese it calls
//     windows-1252, Chinese of two characters.
//   - On phrases of 15-26 bytes (make_detection_samples.py) uchardet named
//     Korean, Russian, Greek and German right, Chinese GBK ISO-8859-7 (not
//     words there: the GB2312 reading decides) and Czech WINDOWS-1258.
#include "base/text/second_opinion.h"

#include "base/text/charset_id.h"
#include "base/text/charset_list.h"
#include "base/text/hangul_plausibility.h"
#include "base/text/japanese_plausibility.h"
#include "base/text/same_characters.h"
#include "base/text/uchardet_guess.h"
#include "base/text/utf8_validity.h"
#include "base/text/western_plausibility.h"

#include <windows.h>

#include <climits>
#include <cwchar>
#include <vector>

namespace zevo {

namespace {

// Text without a byte of 0x80 or above is ASCII in every code page.
bool has_high_byte(const uint8_t* data, size_t n) {
  for (size_t i = 0; i < n; ++i)
    if (data[i] >= 0x80) return true;
  return false;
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
// and Spanish text too, whose "é", "ò" and "ù" are "é", "ō" and "ł" there,
// and whose "à" and "è" are "ą" and "č".
const wchar_t kBalticLetters[] =
    L"\u0104\u0105\u010C\u010D\u0118\u0119\u0116\u0117\u012E\u012F\u0160\u0161"
    L"\u0172\u0173\u016A\u016B\u017D\u017E\u0100\u0101\u0112\u0113\u0122\u0123"
    L"\u012A\u012B\u0136\u0137\u013B\u013C\u0145\u0146\u0156\u0157\u00D5\u00F5"
    L"\u00C4\u00E4\u00D6\u00F6\u00DC\u00FC";

// Baltic text has a letter beyond ASCII in every 7 to 17 (the first
// article of the Universal Declaration of Human Rights in Latvian,
// Lithuanian and Estonian); the Italian and Spanish paragraphs that
// uchardet called ISO-8859-13 had one accented letter in 47 to 200.
constexpr uint32_t kBalticShare = 33;

bool has_only_baltic_letters(const uint8_t* data, size_t n) {
  if (n > INT_MAX) return false;
  std::vector<wchar_t> text(n);
  const int count =
      MultiByteToWideChar(kCsBaltic, MB_ERR_INVALID_CHARS, reinterpret_cast<const char*>(data),
                          static_cast<int>(n), text.data(), static_cast<int>(n));
  if (count != static_cast<int>(n)) return false;
  std::vector<WORD> types(n);
  if (!GetStringTypeW(CT_CTYPE1, text.data(), count, types.data())) return false;
  for (size_t i = 0; i < n; ++i)
    if (data[i] >= 0x80 && (types[i] & C1_ALPHA) && !std::wcschr(kBalticLetters, text[i]))
      return false;
  return true;
}

// The Windows code page itself, bytes 0x80-0x9F too (our Latin-1 reads
// those as controls).
constexpr unsigned kCp1252 = 1252;

// Whether uchardet's answer reads the bytes as text: a single-byte code
// page must read them as words (western_plausibility.h); on short text its
// models take the few accented letters of a Western language for those of
// another script, and double-byte text for single-byte letters.
bool reads_plausibly(int named, const uint8_t* data, size_t n) {
  if (!is_single_byte(named)) return true;
  uint32_t letters, high_letters;
  if (!reads_as_words(static_cast<unsigned>(named), data, n, &letters, &high_letters)) return false;
  return named != kCsBaltic ||
         (has_only_baltic_letters(data, n) && high_letters * kBalticShare >= letters);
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
  // A lead byte at the very end is the cut of the sample and is left out.
  uint32_t pairs = 0;
  size_t end = 0;
  for (size_t i = 0; i < n; ++i) {
    if (IsDBCSLeadByteEx(cp, data[i])) {
      if (i + 1 == n) break;
      ++pairs;
      ++i;
    }
    end = i + 1;
  }
  std::vector<wchar_t> units(end);
  return pairs >= kFewHanzi &&
         MultiByteToWideChar(cp, MB_ERR_INVALID_CHARS, reinterpret_cast<const char*>(data),
                             static_cast<int>(end), units.data(), static_cast<int>(end)) > 0;
}

bool is_euc_byte(uint8_t b) {
  return b >= 0xA1 && b <= 0xFE;
}

// Whether every byte of 0x80 or above pairs with the next into an EUC
// character, both bytes 0xA1 to 0xFE; a lead byte at the very end is the
// cut of the sample.
bool all_pairs_euc(const uint8_t* data, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    if (data[i] < 0x80) continue;
    if (!is_euc_byte(data[i])) return false;
    if (i + 1 == n) break;
    if (!is_euc_byte(data[i + 1])) return false;
    ++i;
  }
  return true;
}

// Valid UTF-8 that the chain left to the guess (utf8_validity.h: under 932,
// a few sequences that read as Japanese too).
bool is_valid_utf8(const uint8_t* data, size_t n) {
  const Utf8Counts counts = count_utf8(data, n);
  return counts.multi_byte > 0 && counts.invalid == 0;
}

// Whether the bytes read as two-byte Japanese characters and nothing else
// beyond ASCII: no invalid byte, no half-width katakana. Text of another
// code page read as Japanese has a lead byte before a space or a letter in
// the half-width range now and then.
bool reads_cleanly_as_japanese(int doubted_guess, const uint8_t* data, size_t n) {
  const JapaneseCounts c =
      count_japanese(doubted_guess == kCsEucJp ? kCsEucJp : kCsShiftJis, data, n);
  return c.invalid == 0 && c.half_width == 0 && c.kana + c.common + c.rare > 0;
}

// The answer where uchardet's is none or does not read the bytes as text:
// a reading of the bytes of its own, or kCsAuto.
int own_reading(const char* name, int doubted_guess, const uint8_t* data, size_t n) {
  if (is_valid_utf8(data, n)) return kCsUtf8;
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

bool doubts_japanese_guess(int guess, const uint8_t* data, size_t n) {
  if (guess != kCsShiftJis && guess != kCsEucJp) return false;
  const JapaneseCounts counts = count_japanese(guess, data, n);
  if (judge_japanese(counts) != JapaneseLikelihood::kJapanese) return true;
  // UTF-8's two-byte sequences of Latin letters read in Shift_JIS as
  // half-width katakana with now and then a pair of kana between ("ł" and
  // "ó" make "ﾅ", "ﾃ" and a hiragana): valid UTF-8 with half-width katakana
  // is doubted.
  return guess == kCsShiftJis && counts.half_width > 0 && is_valid_utf8(data, n);
}

int second_opinion(int doubted_guess, const uint8_t* data, size_t n, int ansi) {
  // The ANSI code page 932 is a Japanese answer of its own, kept where the
  // bytes read as Shift_JIS text.
  if (doubted_guess == kCsAuto && ansi == kCsShiftJis &&
      japanese_likelihood(kCsShiftJis, data, n) == JapaneseLikelihood::kJapanese)
    return kCsAuto;
  if (!has_high_byte(data, n)) return kCsAuto;
  char name[64];
  uchardet_name(data, n, name, sizeof name);
  const int named = charset_of_uchardet_name(name, data, n, platform_has_code_page);
  // Valid UTF-8 is no single-byte text: uchardet's models take a few of
  // its sequences for Thai or Vietnamese letters.
  const bool plausible = named != kCsAuto && reads_plausibly(named, data, n);
  if (plausible && !(is_single_byte(named) && is_valid_utf8(data, n))) {
    // Western text whose few accented letters another Latin code page has
    // at the same bytes ("détails" is "détails" in 1250 and 1258 too):
    // uchardet's short-text models pick among them by chance, and the text
    // reads the same in 1252, the most common of them.
    if (named != kCsLatin1 && is_single_byte(named) &&
        reads_same_characters(kCp1252, named, data, n, 0x80) && reads_as_western(data, n))
      return kCsLatin1;
    return named;
  }
  const int own = own_reading(name, doubted_guess, data, n);
  if (own != kCsAuto) return own;
  // An answer that does not read as words stands against a Japanese reading
  // with a byte it cannot place, not against a clean one: a Japanese name
  // among ASCII, "倉澤 望", is "‘qàV –]" in 1252.
  if (!plausible && named != kCsAuto && reads_cleanly_as_japanese(doubted_guess, data, n))
    return kCsAuto;
  return named;
}

}  // namespace zevo
