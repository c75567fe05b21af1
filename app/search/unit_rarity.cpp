#include "app/search/unit_rarity.h"

#include <cwchar>

namespace lumora {
namespace {

// ASCII from the commonest on: English letter frequencies for the small
// letters, the punctuation of C source placed among them, then digits and
// capitals by the same letter order. A unit's commonness is its distance
// from the end of this list; the units not in it (the controls but the tab,
// U+007F) count as 1, rarer than any listed one.
const wchar_t kByCommonness[] =
    L" etaoinsrhldcumfpgwyb\t();,._=*vk\"/-{}x0>1<2'jq[]z#&ESTARINCDLOPM|+!:3456789"
    L"FGHUBWVKYXJQZ%\\?~^@$`";
constexpr uint32_t kListed = sizeof(kByCommonness) / sizeof(kByCommonness[0]) - 1;

wchar_t other_case(wchar_t u) {
  if (u >= L'a' && u <= L'z') return static_cast<wchar_t>(u - 0x20);
  if (u >= L'A' && u <= L'Z') return static_cast<wchar_t>(u + 0x20);
  return u;
}

}  // namespace

uint32_t unit_commonness(wchar_t u) {
  if (u >= 0x80) return u >= 0xD800 && u <= 0xDBFF ? 1 : 0;
  const wchar_t* at = std::wmemchr(kByCommonness, u, kListed);
  return at ? 2 + kListed - static_cast<uint32_t>(at - kByCommonness) : 1;
}

void rarest_two_units(const wchar_t* pattern, int32_t m, bool ignore_case, int32_t* first,
                      int32_t* second) {
  // The rarest and the next rarest so far, by (commonness, index).
  int32_t best = 0, next = 0;
  uint32_t best_c = 0xFFFFFFFF, next_c = 0xFFFFFFFF;
  for (int32_t i = 0; i < m; ++i) {
    uint32_t c = unit_commonness(pattern[i]);
    if (ignore_case) {
      const uint32_t o = unit_commonness(other_case(pattern[i]));
      if (o > c) c = o;
    }
    if (c < best_c) {
      next = best;
      next_c = best_c;
      best = i;
      best_c = c;
    } else if (c < next_c) {
      next = i;
      next_c = c;
    }
  }
  if (m == 1) next = best;
  *first = best < next ? best : next;
  *second = best < next ? next : best;
}

}  // namespace lumora
