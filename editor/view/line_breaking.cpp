#include "editor/view/line_breaking.h"

#include "base/text/surrogates.h"

#include <algorithm>
#include <iterator>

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

template <size_t N>
bool in_sorted(const uint16_t (&table)[N], uint32_t c) {
  return c <= 0xFFFF && std::binary_search(std::begin(table), std::end(table), c);
}

bool never_starts_row(uint32_t c) {
  return in_sorted(kNoStart, c) || (c >= 0x31F0 && c <= 0x31FF);  // small katakana ㇰ..ㇿ
}

bool never_ends_row(uint32_t c) {
  return in_sorted(kNoEnd, c);
}

bool is_own_word(uint32_t c) {
  return c >= 0x2E80 && in_ranges(kOwnWords, c);
}

bool joins_previous(uint32_t c) {
  return c >= 0x0300 && in_ranges(kJoinsPrevious, c);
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
  const uint32_t next = code_point_at(p, n, i);
  if (never_starts_row(next) || joins_previous(next)) return false;
  if (is_break_space(p[i - 1])) return true;
  const uint32_t prev = code_point_before(p, i);
  if (never_ends_row(prev)) return false;
  return is_own_word(prev) || is_own_word(next);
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
