#include "base/text/japanese_plausibility.h"

#include "base/text/charset_id.h"

namespace zevo {

namespace {

// Fewer characters than these say too little to call the text not Japanese.
constexpr uint32_t kFewCharacters = 16;
constexpr uint32_t kFewRareCharacters = 8;

// A JIS X 0208 row (1 to 94; beyond for Shift_JIS's user and IBM areas).
void count_row(unsigned row, JapaneseCounts* counts) {
  if (row == 4 || row == 5) {
    ++counts->kana;
  } else if (row <= 3 || (row >= 16 && row <= 47)) {
    ++counts->common;
  } else {
    ++counts->rare;
  }
}

bool is_sjis_lead(uint8_t b) {
  return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

bool is_sjis_trail(uint8_t b) {
  return b >= 0x40 && b <= 0xFC && b != 0x7F;
}

void count_sjis(const uint8_t* data, size_t n, JapaneseCounts* counts) {
  for (size_t i = 0; i < n; ++i) {
    const uint8_t b = data[i];
    if (b < 0x80) continue;
    if (b >= 0xA1 && b <= 0xDF) {
      ++counts->half_width;
    } else if (!is_sjis_lead(b)) {
      ++counts->invalid;
    } else if (i + 1 == n) {
      break;  // cut by the end of the sample
    } else if (!is_sjis_trail(data[i + 1])) {
      ++counts->invalid;
    } else {
      // Each lead byte covers two rows; trail bytes from 0x9F take the second.
      const unsigned pair = b <= 0x9F ? b - 0x81u : b - 0xC1u;
      count_row(pair * 2 + 1 + (data[i + 1] >= 0x9F ? 1 : 0), counts);
      ++i;
    }
  }
}

bool is_euc_byte(uint8_t b) {
  return b >= 0xA1 && b <= 0xFE;
}

void count_euc(const uint8_t* data, size_t n, JapaneseCounts* counts) {
  for (size_t i = 0; i < n; ++i) {
    const uint8_t b = data[i];
    if (b < 0x80) continue;
    const size_t length = b == 0x8F ? 3 : 2;
    if (i + length > n) break;  // cut by the end of the sample
    if (b == 0x8E && data[i + 1] >= 0xA1 && data[i + 1] <= 0xDF) {
      ++counts->half_width;
    } else if (b == 0x8F && is_euc_byte(data[i + 1]) && is_euc_byte(data[i + 2])) {
      ++counts->rare;  // JIS X 0212
    } else if (is_euc_byte(b) && is_euc_byte(data[i + 1])) {
      count_row(b - 0xA0u, counts);
    } else {
      ++counts->invalid;
      continue;
    }
    i += length - 1;
  }
}

}  // namespace

JapaneseCounts count_japanese(int charset, const uint8_t* data, size_t n) {
  JapaneseCounts counts;
  if (charset == kCsEucJp) {
    count_euc(data, n, &counts);
  } else {
    count_sjis(data, n, &counts);
  }
  return counts;
}

JapaneseLikelihood judge_japanese(const JapaneseCounts& c) {
  const uint32_t characters = c.kana + c.common + c.rare + c.half_width;
  if (characters == 0 && c.invalid == 0) return JapaneseLikelihood::kDoubtful;  // ASCII
  // Japanese prose has a particle or an ending in kana every few
  // characters: the samples measured 36 to 57 % kana, their two-byte
  // characters all common, where every other language's text had no kana
  // at all. Sentences in half-width katakana alone stay possible.
  // A stray byte (a mark from another system's code page) is forgiven in
  // a long text.
  const bool few_invalid = c.invalid * 100 <= characters;
  const bool kana_share = c.kana * 5 >= characters;  // 20 % or more
  if (few_invalid && kana_share && c.rare * 10 <= characters) return JapaneseLikelihood::kJapanese;
  const bool half_width_only = c.kana + c.common + c.rare == 0 && c.half_width > 0;
  const bool little_kana = characters >= kFewCharacters && c.kana * 20 < characters;  // < 5 %
  // Only rare characters and half-width katakana mixed: what letters of a
  // single-byte code page make, a German text's few umlauts too.
  const bool only_rare = characters >= kFewRareCharacters && c.kana + c.common == 0 && c.rare > 0;
  if (!few_invalid || ((little_kana || only_rare) && !half_width_only))
    return JapaneseLikelihood::kNotJapanese;
  return JapaneseLikelihood::kDoubtful;
}

}  // namespace zevo
