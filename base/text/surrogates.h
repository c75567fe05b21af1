// UTF-16 surrogate pairs. A code point from U+10000 to U+10FFFF is written as
// two units, its twenty bits above U+10000 split in halves of ten:
//
//   high  D800 + upper ten bits   (D800-DBFF)
//   low   DC00 + lower ten bits   (DC00-DFFF)
//
// Nothing here checks that a unit said to be a half is one.
#pragma once

#include <cstdint>

namespace zevo {

constexpr uint32_t kFirstSupplementary = 0x10000;  // the first code point that needs a pair
constexpr uint32_t kLastCodePoint = 0x10FFFF;
constexpr uint32_t kHighSurrogateFirst = 0xD800;
constexpr uint32_t kHighSurrogateLast = 0xDBFF;
constexpr uint32_t kLowSurrogateFirst = 0xDC00;
constexpr uint32_t kLowSurrogateLast = 0xDFFF;

constexpr bool is_high_surrogate(uint32_t unit) {
  return unit >= kHighSurrogateFirst && unit <= kHighSurrogateLast;
}

constexpr bool is_low_surrogate(uint32_t unit) {
  return unit >= kLowSurrogateFirst && unit <= kLowSurrogateLast;
}

// Either half (D800-DFFF), in one test.
constexpr bool is_surrogate(uint32_t unit) {
  return (unit & 0xFFFFF800u) == kHighSurrogateFirst;
}

// The code point of a pair, from the low ten bits of each unit.
constexpr uint32_t combine_surrogates(uint32_t high, uint32_t low) {
  return ((high & 0x3FF) << 10) + kFirstSupplementary + (low & 0x3FF);
}

struct SurrogatePair {
  wchar_t high;
  wchar_t low;
};

// The pair of a code point of U+10000 or above. Beyond U+10FFFF only the
// twenty bits a pair holds count, so the result is always a pair.
constexpr SurrogatePair split_code_point(uint32_t code_point) {
  return {static_cast<wchar_t>(kHighSurrogateFirst +
                               ((code_point - kFirstSupplementary) >> 10 & 0x3FF)),
          static_cast<wchar_t>(kLowSurrogateFirst + (code_point & 0x3FF))};
}

}  // namespace zevo
