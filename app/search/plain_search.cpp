#include "app/search/plain_search.h"

#include "app/search/unit_rarity.h"
#include "base/cpu_features.h"

#include <emmintrin.h>

#include <cwchar>
#include <new>

namespace lumora {
namespace {

// The owned copy of a zero-terminated pattern; its length goes to *length.
std::unique_ptr<wchar_t[]> copy_pattern(const wchar_t* pattern, int32_t* length) {
  const size_t n = std::wcslen(pattern);
  auto copy = std::make_unique<wchar_t[]>(n + 1);
  std::wmemcpy(copy.get(), pattern, n + 1);
  *length = static_cast<int32_t>(n);
  return copy;
}

// A copy of an engine for another thread, or null when there is no memory
// for its 256 KiB table or its pattern: the walk then uses fewer threads
// instead of failing.
template <class Engine>
std::unique_ptr<Searchable> copy_of_engine(const wchar_t* pattern) {
  try {
    return std::make_unique<Engine>(pattern);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

template <class Fold>
ScanUnit scan_unit(wchar_t u) {
  const uint16_t bit = Fold::case_bit(u);
  return {static_cast<uint16_t>(static_cast<uint16_t>(u) | bit), bit};
}

// Per unit of eight, all ones where (text unit | bit) == value.
__attribute__((target("sse2"))) inline __m128i matching_units(const wchar_t* at, ScanUnit unit) {
  const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
  return _mm_cmpeq_epi16(_mm_or_si128(v, _mm_set1_epi16(static_cast<short>(unit.bit))),
                         _mm_set1_epi16(static_cast<short>(unit.value)));
}

// Two mask bits per begin: bits 2k and 2k + 1 are set when begin at + k has
// the pattern's first and last units.
__attribute__((target("sse2"))) inline unsigned candidates(const wchar_t* at, int32_t m,
                                                           ScanUnit first, ScanUnit last) {
  const __m128i hit = _mm_and_si128(matching_units(at, first), matching_units(at + m - 1, last));
  return static_cast<unsigned>(_mm_movemask_epi8(hit));
}

// Whether the units between the first and the last match at t.
template <class Fold>
bool inner_units_match(const wchar_t* t, const wchar_t* p, int32_t m) {
  for (int32_t i = 1; i < m - 1; ++i)
    if (Fold::fold(t[i]) != Fold::fold(p[i])) return false;
  return true;
}

// Two mask bits per begin for sixteen begins: bits 2k and 2k + 1 are set
// when begin at + k has the pattern's first and last units. One branch then
// passes over sixteen begins without a candidate, which on text without the
// pattern's units is nearly every block.
__attribute__((target("sse2"))) inline uint32_t candidates16(const wchar_t* at, int32_t m,
                                                             ScanUnit first, ScanUnit last) {
  return candidates(at, m, first, last) | candidates(at + 8, m, first, last) << 16;
}

// Two mask bits per unit of the aligned 16 bytes at `at`: bits 2k and
// 2k + 1 are set when unit k is the anchor (a small or capital letter
// alike when the fold ignores case).
template <class Fold>
__attribute__((target("sse2"))) inline uint32_t anchor_bits(uintptr_t at, __m128i value,
                                                            __m128i bit) {
  __m128i v = _mm_load_si128(reinterpret_cast<const __m128i*>(at));
  if (Fold::kFolds) v = _mm_or_si128(v, bit);
  return static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi16(v, value)));
}

// Whether the pattern matches at t, every unit compared.
template <class Fold>
bool units_match(const wchar_t* t, const wchar_t* p, int32_t m) {
  for (int32_t i = 0; i < m; ++i)
    if (Fold::fold(t[i]) != Fold::fold(p[i])) return false;
  return true;
}

// The first begin b in [first, last] where the pattern matches t + b, or
// -1: the anchor (pattern unit r) is looked for at t[first + r .. last + r]
// in the aligned 16-byte blocks that hold those units, and the pattern
// compared wherever it is. A block read holds at least one of them, so no
// read leaves their pages; the bits of the units outside are cleared.
// Two blocks a step while more than two are left, so that a line of C
// source (50 units) takes three steps, the last one a mispredicted branch.
template <class Fold>
__attribute__((target("sse2"))) int32_t first_match_anchored(const wchar_t* t, int32_t first,
                                                             int32_t last, const wchar_t* p,
                                                             int32_t m, int32_t r,
                                                             ScanUnit anchor) {
  const uintptr_t lo = reinterpret_cast<uintptr_t>(t + first + r);
  const uintptr_t hi = reinterpret_cast<uintptr_t>(t + last + r);  // the last anchor's address
  const __m128i value = _mm_set1_epi16(static_cast<short>(anchor.value));
  const __m128i bit = _mm_set1_epi16(static_cast<short>(anchor.bit));
  uintptr_t at = lo & ~uintptr_t{15};
  uint32_t keep = ~uint32_t{0} << (lo & 15);  // the units before lo are no anchors
  for (;;) {
    uint32_t mask;
    const bool final = hi - at < 32;
    if (!final) {
      mask =
          (anchor_bits<Fold>(at, value, bit) | anchor_bits<Fold>(at + 16, value, bit) << 16) & keep;
    } else {
      // The second block only when hi is in it, else the first again (a
      // move, not a branch the processor guesses at each line's end): the
      // bits kept are those up to the unit at hi, at byte hi - at.
      const uintptr_t second = hi - at >= 16 ? at + 16 : at;
      mask = anchor_bits<Fold>(at, value, bit) | anchor_bits<Fold>(second, value, bit) << 16;
      mask &= keep & (~uint32_t{0} >> (30 - (hi - at)));
    }
    while (mask) {
      const wchar_t* b = reinterpret_cast<const wchar_t*>(at + __builtin_ctz(mask)) - r;
      if (units_match<Fold>(b, p, m)) return static_cast<int32_t>(b - t);
      mask &= mask - 1;  // both bits of the unit
      mask &= mask - 1;
    }
    if (final) return -1;
    at += 32;
    keep = ~uint32_t{0};
  }
}

// The last begin b in [0, high] where the pattern matches t + b, or -1.
// Needs high >= 7; reads only t[0 .. high + m - 1]. Sixteen begins at a
// time while they fit, then eight; the final block of eight is moved down
// to begin at 0: the begins it shares with the blocks before have no match,
// so trying them again finds nothing.
template <class Fold>
__attribute__((target("sse2"))) int32_t last_match_sse2(const wchar_t* t, int32_t high,
                                                        const wchar_t* p, int32_t m, ScanUnit first,
                                                        ScanUnit final) {
  for (; high >= 15; high -= 16) {
    const int32_t at = high - 15;
    uint32_t mask = candidates16(t + at, m, first, final);
    while (mask) {
      const int32_t k = (31 - __builtin_clz(mask)) / 2;
      if (inner_units_match<Fold>(t + at + k, p, m)) return at + k;
      mask &= ~(3u << (2 * k));
    }
  }
  while (high >= 0) {
    const int32_t at = high >= 7 ? high - 7 : 0;
    unsigned mask = candidates(t + at, m, first, final);
    while (mask) {
      const int32_t k = (31 - __builtin_clz(mask)) / 2;
      if (inner_units_match<Fold>(t + at + k, p, m)) return at + k;
      mask &= ~(3u << (2 * k));
    }
    high = at - 1;
  }
  return -1;
}

}  // namespace

template <class Fold>
NSearch<Fold>::NSearch(const wchar_t* pattern)
    : pattern_(copy_pattern(pattern, &length_)),
      anchor_at_(length_ ? rarest_unit_index(pattern_.get(), length_, Fold::kFolds) : 0),
      anchor_(scan_unit<Fold>(pattern_[anchor_at_])),
      sse2_(zevo::sse2_available()) {
  for (int32_t& k : skip_)
    k = -1;
  // Rising positions: the last occurrence of each unit wins.
  for (int32_t i = 0; i < length_; ++i)
    skip_[static_cast<uint16_t>(Fold::fold(pattern_[i]))] = i;
}

template <class Fold>
std::unique_ptr<Searchable> NSearch<Fold>::clone() const {
  return copy_of_engine<NSearch>(pattern_.get());
}

template <class Fold>
SearchResult NSearch<Fold>::search(const wchar_t* text, uint32_t length, uint32_t start,
                                   uint32_t* begin, uint32_t* end) {
  const int32_t m = length_;
  const wchar_t* p = pattern_.get();
  if (start > length) return SearchResult::not_found;
  const int32_t last = static_cast<int32_t>(length - start) - m;  // the largest offset
  if (last < 0) return SearchResult::not_found;
  const wchar_t* t = text + start;
  if (m == 0) {
    *begin = *end = start;
    return SearchResult::found;
  }
  if (sse2_) {
    const int32_t d = first_match_anchored<Fold>(t, 0, last, p, m, anchor_at_, anchor_);
    if (d < 0) return SearchResult::not_found;
    *begin = start + static_cast<uint32_t>(d);
    *end = *begin + static_cast<uint32_t>(m);
    return SearchResult::found;
  }
  int32_t d = 0;
  while (d <= last) {
    int32_t i = m - 1;
    wchar_t u;
    while ((u = Fold::fold(t[d + i])) == Fold::fold(p[i])) {
      if (i == 0) {
        *begin = start + static_cast<uint32_t>(d);
        *end = *begin + static_cast<uint32_t>(m);
        return SearchResult::found;
      }
      --i;
    }
    const int32_t k = skip_[static_cast<uint16_t>(u)];
    d += k < i ? i - k : 1;
  }
  return SearchResult::not_found;
}

template <class Fold>
NSearchRev<Fold>::NSearchRev(const wchar_t* pattern)
    : pattern_(copy_pattern(pattern, &length_)),
      first_(scan_unit<Fold>(pattern_[0])),
      last_(scan_unit<Fold>(length_ ? pattern_[length_ - 1] : 0)),
      sse2_(zevo::sse2_available()) {
  for (int32_t& k : skip_)
    k = -1;
  // Falling positions: the first occurrence of each unit wins.
  for (int32_t i = length_ - 1; i >= 0; --i)
    skip_[static_cast<uint16_t>(Fold::fold(pattern_[i]))] = i;
}

template <class Fold>
std::unique_ptr<Searchable> NSearchRev<Fold>::clone() const {
  return copy_of_engine<NSearchRev>(pattern_.get());
}

template <class Fold>
SearchResult NSearchRev<Fold>::search(const wchar_t* text, uint32_t length, uint32_t start,
                                      uint32_t* begin, uint32_t* end) {
  const int32_t m = length_;
  const wchar_t* p = pattern_.get();
  const int32_t n = static_cast<int32_t>(length);
  const int32_t s = start > length ? n : static_cast<int32_t>(start);
  int32_t b = s < n - m ? s : n - m;
  if (b < 0) return SearchResult::not_found;
  if (m == 0) {
    *begin = *end = static_cast<uint32_t>(s);
    return SearchResult::found;
  }
  if (sse2_ && b >= 7) {
    b = last_match_sse2<Fold>(text, b, p, m, first_, last_);
    if (b < 0) return SearchResult::not_found;
    *begin = static_cast<uint32_t>(b);
    *end = static_cast<uint32_t>(b + m);
    return SearchResult::found;
  }
  while (b >= 0) {
    int32_t i = 0;
    wchar_t u;
    while ((u = Fold::fold(text[b + i])) == Fold::fold(p[i])) {
      if (++i == m) {
        *begin = static_cast<uint32_t>(b);
        *end = static_cast<uint32_t>(b + m);
        return SearchResult::found;
      }
    }
    const int32_t k = skip_[static_cast<uint16_t>(u)];
    b -= k == -1 ? m - i : (i < k ? k - i : 1);
  }
  return SearchResult::not_found;
}

template class NSearch<CaseSensitive>;
template class NSearch<IgnoreCase>;
template class NSearchRev<CaseSensitive>;
template class NSearchRev<IgnoreCase>;

}  // namespace lumora
