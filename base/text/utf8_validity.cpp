// The UTF-8 rule of detection:
//
//   the bytes read as UTF-8                 and                                  reading
//   --------------------------------------  -----------------------------------  --------
//   a multi-byte sequence, no invalid one   not a look-alike of Japanese (*)      kValid
//   at most 1 invalid sequence per 4        Shift_JIS and EUC-JP each find an     kDamaged
//   multi-byte ones                         invalid byte in the bytes
//   anything else                                                                 kNotUtf8
//
//   (*) a look-alike: under ANSI 932, fewer than 5 sequences, and the bytes
//       read as plain Japanese prose in Shift_JIS or EUC-JP (kana among
//       them, japanese_plausibility.h), or read there without an invalid
//       byte while UTF-8 makes of them a character short text rarely holds
//       (a two-byte one outside Latin-1, Latin Extended-A, the Romanian
//       comma letters, modern Greek and basic Cyrillic: IPA, modifier
//       letters, combining marks, Coptic, Armenian, Hebrew, Arabic, Thaana)
//
// Measured by bench/utf8_lookalikes.py on 109,663 Japanese samples of 5 to
// 500 characters (from Debian's Japanese manual pages, 30 % of them turned
// to half-width katakana, and a few written with symbols), each encoded by
// Python's codecs as Shift_JIS (cp932) and as EUC-JP, and on German,
// French, Spanish, Polish, Czech, Hungarian, Russian, Greek and Korean
// pages in their Windows code page (and KOI8-R), 20 to 4000 characters:
//
//   - 17 Japanese samples were valid UTF-8, 0.016 %: 5 in Shift_JIS (two
//     half-width katakana make a two-byte sequence, "ﾄで設定さ" even one of
//     three bytes) and 12 in EUC-JP (one kanji of rows 34-63 before ASCII),
//     all of 49 characters or fewer and with at most 4 multi-byte
//     sequences (4 in just 2 Shift_JIS samples, "ﾄで設定さ" and
//     "ﾛｸﾞでは、"); none of the other languages' samples. So valid UTF-8
//     needs no guard of length where Japanese files are rare. Under 932 the
//     look-alike test keeps 16 of the 17 Japanese (the two with kana read
//     as prose; the other 14 make "ϲŰ", "ǯ", "ʸ", "ɰ", a combining mark,
//     Coptic or Arabic in UTF-8) and loses one ("pt  端", which UTF-8 reads
//     as "pt  ü", as a real UTF-8 file would have it), while short UTF-8
//     of accented Latin, Greek, Cyrillic, CJK or emoji ("Un café crème",
//     "Não", "Größe", "ok 😀") stays UTF-8: Shift_JIS reads their two-byte
//     sequences as half-width katakana alone, which is no prose.
//   - Invalid sequences per multi-byte sequence: the single-byte code
//     pages 5 or more, Korean 1 or more, Japanese as few as 1 in 6 (EUC-JP)
//     and 1 in 5 (Shift_JIS) in short text, 2 in 9 among samples of 8
//     sequences or more. Japanese text is told apart by its own encoding,
//     which reads it without an invalid byte, and 1 in 4 keeps a factor of
//     4 from Korean; a UTF-8 text of 250 bytes with a stray byte and 4
//     accented letters is damaged UTF-8.
#include "base/text/utf8_validity.h"

#include "base/text/charset_id.h"
#include "base/text/japanese_plausibility.h"

#include <initializer_list>

namespace zevo {

namespace {

// At most one invalid sequence for each kDamagedSpread multi-byte ones.
constexpr uint32_t kDamagedSpread = 4;
// Under the Japanese code page, valid UTF-8 of fewer sequences may be a
// look-alike of Japanese (see above).
constexpr uint32_t kSequencesBeyondJapanese = 5;

// Whether a two-byte sequence's character (U+0080-U+07FF) is one that short
// text rarely holds: all but Latin-1's letters and signs, Latin
// Extended-A, the Romanian comma letters, modern Greek and basic Cyrillic.
bool unusual_in_short_text(uint32_t c) {
  const bool usual = (c >= 0xA0 && c <= 0x17F) || (c >= 0x218 && c <= 0x21B) ||
                     (c >= 0x384 && c <= 0x3CE) || (c >= 0x400 && c <= 0x45F);
  return !usual;
}

struct Lead {
  uint8_t length;                   // 2 to 4; 0: the byte starts no sequence
  uint8_t second_low, second_high;  // the range of the byte after it
};

// The following bytes are 0x80-0xBF, but the second one is narrower after
// E0 (no overlong form), ED (no surrogate), F0 (no overlong) and F4 (nothing
// beyond U+10FFFF).
Lead lead_of(uint8_t b) {
  if (b >= 0xC2 && b <= 0xDF) return {2, 0x80, 0xBF};
  if (b == 0xE0) return {3, 0xA0, 0xBF};
  if (b == 0xED) return {3, 0x80, 0x9F};
  if (b >= 0xE1 && b <= 0xEF) return {3, 0x80, 0xBF};
  if (b == 0xF0) return {4, 0x90, 0xBF};
  if (b >= 0xF1 && b <= 0xF3) return {4, 0x80, 0xBF};
  if (b == 0xF4) return {4, 0x80, 0x8F};
  return {0, 0, 0};
}

}  // namespace

Utf8Counts count_utf8(const uint8_t* data, size_t n) {
  Utf8Counts counts;
  size_t i = 0;
  while (i < n) {
    const uint8_t b = data[i];
    if (b < 0x80) {
      ++i;
      continue;
    }
    const Lead lead = lead_of(b);
    if (lead.length == 0) {
      ++counts.invalid;
      ++i;
      continue;
    }
    size_t j = i + 1;
    bool whole = true;
    for (uint8_t k = 1; k < lead.length; ++k, ++j) {
      const uint8_t low = k == 1 ? lead.second_low : 0x80;
      const uint8_t high = k == 1 ? lead.second_high : 0xBF;
      if (j == n) {
        counts.cut_at_end = true;
        return counts;
      }
      if (data[j] < low || data[j] > high) {
        whole = false;
        break;
      }
    }
    if (whole) {
      ++counts.multi_byte;
      if (lead.length == 2) {
        ++counts.two_byte;
        if (unusual_in_short_text((uint32_t{b} & 0x1F) << 6 | (data[i + 1] & 0x3F)))
          ++counts.unusual;
      }
    } else {
      ++counts.invalid;
    }
    i = j;
  }
  return counts;
}

Utf8Reading judge_utf8(const Utf8Counts& counts, bool more_follows, int ansi,
                       JapaneseReading japanese) {
  const uint32_t invalid = counts.invalid + (counts.cut_at_end && !more_follows ? 1 : 0);
  if (counts.multi_byte == 0) return Utf8Reading::kNotUtf8;
  if (invalid == 0) {
    const bool look_alike = ansi == kCsShiftJis && counts.multi_byte < kSequencesBeyondJapanese &&
                            (japanese == JapaneseReading::kProse ||
                             (japanese == JapaneseReading::kClean && counts.unusual > 0));
    return look_alike ? Utf8Reading::kNotUtf8 : Utf8Reading::kValid;
  }
  const bool few_invalid = counts.multi_byte / kDamagedSpread >= invalid;
  return few_invalid && japanese == JapaneseReading::kInvalid ? Utf8Reading::kDamaged
                                                              : Utf8Reading::kNotUtf8;
}

Utf8Reading read_as_utf8(const uint8_t* data, size_t n, bool more_follows, int ansi) {
  const Utf8Counts counts = count_utf8(data, n);
  // Reading the bytes as Japanese is a second pass: made only where the
  // rule may ask for it.
  const bool asks_japanese =
      counts.multi_byte > 0 &&
      (counts.invalid > 0 || counts.cut_at_end ||
       (ansi == kCsShiftJis && counts.multi_byte < kSequencesBeyondJapanese));
  JapaneseReading japanese = JapaneseReading::kInvalid;
  if (asks_japanese) {
    for (int charset : {kCsShiftJis, kCsEucJp}) {
      const JapaneseCounts read = count_japanese(charset, data, n);
      if (read.invalid != 0) continue;
      if (judge_japanese(read) == JapaneseLikelihood::kJapanese) {
        japanese = JapaneseReading::kProse;
        break;
      }
      japanese = JapaneseReading::kClean;
    }
  }
  return judge_utf8(counts, more_follows, ansi, japanese);
}

}  // namespace zevo
