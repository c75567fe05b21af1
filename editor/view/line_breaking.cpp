#include "editor/view/line_breaking.h"

#include "base/text/surrogates.h"

#include <algorithm>
#include <iterator>
#include <memory>

namespace scrivel {
namespace view {

namespace {

struct Range {
  uint32_t first, last;
};

template <size_t N>
bool in_ranges(const Range (&ranges)[N], uint32_t c) {
  for (const Range& r : ranges)
    if (c >= r.first && c <= r.last) return true;
  return false;
}

// Marks that close a phrase and the small kana, prolonged sound and
// iteration marks, which Japanese typesetting never puts at the start of a
// line (the closing, middle-dot, sentence-end and small-kana classes of
// JIS X 4051), with their fullwidth and halfwidth forms and the ASCII
// closers. Sorted, for a binary search.
constexpr uint16_t kNoStart[] = {
    0x0021, 0x0029, 0x002C, 0x002E, 0x003A, 0x003B, 0x003F, 0x005D, 0x007D,  // ! ) , . : ; ? ] }
    0x2019, 0x201D,                                                          // ’ ”
    0x3001, 0x3002, 0x3005, 0x3009, 0x300B, 0x300D, 0x300F, 0x3011,  // 、。々〉》」』】
    0x3015, 0x3017, 0x3019, 0x301B, 0x301F,                          // 〕〗〙〛〟
    0x3041, 0x3043, 0x3045, 0x3047, 0x3049, 0x3063, 0x3083, 0x3085,  // ぁぃぅぇぉっゃゅ
    0x3087, 0x308E, 0x3095, 0x3096, 0x309D, 0x309E,                  // ょゎゕゖゝゞ
    0x30A1, 0x30A3, 0x30A5, 0x30A7, 0x30A9, 0x30C3, 0x30E3, 0x30E5,  // ァィゥェォッャュ
    0x30E7, 0x30EE, 0x30F5, 0x30F6, 0x30FB, 0x30FC, 0x30FD, 0x30FE,  // ョヮヵヶ・ーヽヾ
    0xFF01, 0xFF09, 0xFF0C, 0xFF0E, 0xFF1A, 0xFF1B, 0xFF1F, 0xFF3D,  // ！），．：；？］
    0xFF5D, 0xFF60, 0xFF61, 0xFF63, 0xFF64, 0xFF65, 0xFF67, 0xFF68,  // ｝｠｡｣､･ｧｨ
    0xFF69, 0xFF6A, 0xFF6B, 0xFF6C, 0xFF6D, 0xFF6E, 0xFF6F, 0xFF70,  // ｩｪｫｬｭｮｯｰ
};

// Marks that open a phrase: never the last of a line. Sorted.
constexpr uint16_t kNoEnd[] = {
    0x0028, 0x005B, 0x007B,                                          // ( [ {
    0x2018, 0x201C,                                                  // ‘ “
    0x3008, 0x300A, 0x300C, 0x300E, 0x3010, 0x3014, 0x3016, 0x3018,  // 〈《「『【〔〖〘
    0x301A, 0x301D,                                                  // 〚〝
    0xFF08, 0xFF3B, 0xFF5B, 0xFF5F, 0xFF62,                          // （［｛｟｢
};

// Scripts written without spaces, whose every character is a word of its
// own: CJK radicals, punctuation, kana, bopomofo, ideographs (with the
// extensions beyond the BMP) and Yi; the fullwidth and halfwidth forms;
// pictographs.
constexpr Range kOwnWords[] = {
    {0x2E80, 0xA4CF}, {0xF900, 0xFAFF},   {0xFE30, 0xFE4F},
    {0xFF00, 0xFFEF}, {0x1F000, 0x1FAFF}, {0x20000, 0x3FFFF},
};

// Units that belong to the character before them: the combining marks of
// Latin, Greek, Cyrillic and kana, the joiners, variation selectors, emoji
// skin tones and tags.
constexpr Range kJoinsPrevious[] = {
    {0x0300, 0x036F}, {0x0483, 0x0489},   {0x1AB0, 0x1AFF},   {0x1DC0, 0x1DFF},
    {0x200C, 0x200D}, {0x20D0, 0x20FF},   {0x3099, 0x309A},   {0xFE00, 0xFE0F},
    {0xFE20, 0xFE2F}, {0x1F3FB, 0x1F3FF}, {0xE0020, 0xE007F}, {0xE0100, 0xE01EF},
};

// What the rule asks of a character, as bits.
enum : uint8_t { kNoStartBit = 1, kNoEndBit = 2, kOwnWordBit = 4, kJoinsBit = 8 };

uint8_t classes_from_tables(uint32_t c) {
  uint8_t bits = 0;
  if ((c <= 0xFFFF && std::binary_search(std::begin(kNoStart), std::end(kNoStart), c)) ||
      (c >= 0x31F0 && c <= 0x31FF))  // small katakana ㇰ..ㇿ
    bits |= kNoStartBit;
  if (c <= 0xFFFF && std::binary_search(std::begin(kNoEnd), std::end(kNoEnd), c)) bits |= kNoEndBit;
  if (in_ranges(kOwnWords, c)) bits |= kOwnWordBit;
  if (in_ranges(kJoinsPrevious, c)) bits |= kJoinsBit;
  return bits;
}

// The bits of every BMP unit in one table of 64 KB, made on first use: a
// row's end then costs two lookups, where searching the tables above made
// wrapping a Japanese text at 20 letters three times as slow as breaking at
// any unit (view_bench).
const uint8_t* bmp_classes() {
  static const std::unique_ptr<uint8_t[]> table = [] {
    auto t = std::make_unique<uint8_t[]>(0x10000);
    for (uint32_t c = 0; c <= 0xFFFF; ++c)
      t[c] = classes_from_tables(c);
    return t;
  }();
  return table.get();
}

uint8_t classes(uint32_t c) {
  return c <= 0xFFFF ? bmp_classes()[c] : classes_from_tables(c);
}

// The character that starts at unit i (a pair as one code point).
uint32_t code_point_at(const wchar_t* p, uint32_t n, uint32_t i) {
  if (zevo::is_high_surrogate(p[i]) && i + 1 < n && zevo::is_low_surrogate(p[i + 1]))
    return zevo::combine_surrogates(p[i], p[i + 1]);
  return static_cast<uint16_t>(p[i]);
}

// The character that ends at unit i - 1 (i > 0).
uint32_t code_point_before(const wchar_t* p, uint32_t i) {
  if (zevo::is_low_surrogate(p[i - 1]) && i >= 2 && zevo::is_high_surrogate(p[i - 2]))
    return zevo::combine_surrogates(p[i - 2], p[i - 1]);
  return static_cast<uint16_t>(p[i - 1]);
}

}  // namespace

bool is_break_space(wchar_t u) {
  return u == L' ' || u == L'\t' || u == L'\x3000';
}

bool can_break_before(const wchar_t* p, uint32_t n, uint32_t i) {
  if (zevo::is_low_surrogate(p[i]) && zevo::is_high_surrogate(p[i - 1])) return false;
  // A run of spaces stays whole on the row before: the row ends after it.
  if (is_break_space(p[i])) return false;
  const uint8_t next = classes(code_point_at(p, n, i));
  if (next & (kNoStartBit | kJoinsBit)) return false;
  if (is_break_space(p[i - 1])) return true;
  const uint8_t prev = classes(code_point_before(p, i));
  if (prev & kNoEndBit) return false;
  return ((prev | next) & kOwnWordBit) != 0;
}

uint32_t word_row_end(const wchar_t* p, uint32_t n, uint32_t s, uint32_t fit) {
  if (is_break_space(p[fit])) {
    uint32_t j = fit + 1;
    while (j < n && is_break_space(p[j]))
      ++j;
    if (j == n || can_break_before(p, n, j)) return j;
  }
  for (uint32_t b = fit; b > s; --b)
    if (can_break_before(p, n, b)) return b;
  return fit;
}

}  // namespace view
}  // namespace scrivel
