#include "app/search/plain_search.h"

#include "app/search/unit_rarity.h"
#include "base/cpu_features.h"
#include "editor/doc/line.h"
#include "editor/doc/line_arena.h"

#include <emmintrin.h>
#include <immintrin.h>

#include <algorithm>
#include <cwchar>
#include <new>

namespace lumora {

using scrivel::doc::Line;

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

// The pattern's two rarest units (unit_rarity.h), the first one nearer its
// start; both unit 0 for a pattern of one unit.
template <class Fold>
ScanPair rarest_pair(const wchar_t* pattern, int32_t m) {
  ScanPair pair;
  rarest_two_units(pattern, m, Fold::kFolds, &pair.at1, &pair.at2);
  pair.unit1 = scan_unit<Fold>(pattern[pair.at1]);
  pair.unit2 = scan_unit<Fold>(pattern[pair.at2]);
  return pair;
}

// Per unit of eight, all ones where (text unit | bit) == value.
template <class Fold>
__attribute__((target("sse2"))) inline __m128i matching_units(const wchar_t* at, ScanUnit unit) {
  __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
  if (Fold::kFolds) v = _mm_or_si128(v, _mm_set1_epi16(static_cast<short>(unit.bit)));
  return _mm_cmpeq_epi16(v, _mm_set1_epi16(static_cast<short>(unit.value)));
}

// Two mask bits per begin: bits 2k and 2k + 1 are set when begin at + k has
// the pair's units at their places.
template <class Fold>
__attribute__((target("sse2"))) inline unsigned candidates(const wchar_t* at,
                                                           const ScanPair& pair) {
  const __m128i hit = _mm_and_si128(matching_units<Fold>(at + pair.at1, pair.unit1),
                                    matching_units<Fold>(at + pair.at2, pair.unit2));
  return static_cast<unsigned>(_mm_movemask_epi8(hit));
}

// Whether the pattern matches at t, every unit compared.
template <class Fold>
bool units_match(const wchar_t* t, const wchar_t* p, int32_t m) {
  for (int32_t i = 0; i < m; ++i)
    if (Fold::fold(t[i]) != Fold::fold(p[i])) return false;
  return true;
}

// Two mask bits per begin for sixteen begins: bits 2k and 2k + 1 are set
// when begin at + k has the pair's units. One branch then passes over
// sixteen begins without a candidate, which on text without the pattern's
// rarest units is nearly every block.
template <class Fold>
__attribute__((target("sse2"))) inline uint32_t candidates16(const wchar_t* at,
                                                             const ScanPair& pair) {
  return candidates<Fold>(at, pair) | candidates<Fold>(at + 8, pair) << 16;
}

// The first candidate in `mask` (two bits per begin, as candidates16 gives)
// where the pattern matches at + k: at + k, or -1.
template <class Fold>
int32_t first_verified(const wchar_t* at, uint32_t mask, const wchar_t* p, int32_t m) {
  while (mask) {
    const int32_t k = __builtin_ctz(mask) / 2;
    if (units_match<Fold>(at + k, p, m)) return k;
    mask &= ~(3u << (2 * k));
  }
  return -1;
}

// The first begin d in [0, last] where the pattern matches t + d, or -1.
// Needs last >= 7; reads only t[0 .. last + m - 1]. Sixteen begins at a
// time, the last block moved back to end at `last` (eight twice when fewer
// than sixteen begins are left in all): the begins it shares with the
// blocks before have no match, so trying them again finds nothing. A line
// thus costs one loop whose end the processor mispredicts, not two.
template <class Fold>
__attribute__((target("sse2"))) int32_t first_match_sse2(const wchar_t* t, int32_t last,
                                                         const wchar_t* p, int32_t m,
                                                         const ScanPair& pair) {
  if (last < 15) {
    const uint32_t mask = candidates<Fold>(t, pair) | candidates<Fold>(t + last - 7, pair) << 16;
    if (!mask) return -1;
    const int32_t k = first_verified<Fold>(t, mask & 0xFFFF, p, m);
    if (k >= 0) return k;
    const int32_t j = first_verified<Fold>(t + last - 7, mask >> 16, p, m);
    return j >= 0 ? last - 7 + j : -1;
  }
  int32_t d = 0;
  for (; d < last - 15; d += 16) {
    const uint32_t mask = candidates16<Fold>(t + d, pair);
    if (!mask) continue;
    const int32_t k = first_verified<Fold>(t + d, mask, p, m);
    if (k >= 0) return d + k;
  }
  const uint32_t mask = candidates16<Fold>(t + last - 15, pair);
  if (!mask) return -1;
  const int32_t k = first_verified<Fold>(t + last - 15, mask, p, m);
  return k >= 0 ? last - 15 + k : -1;
}

// The last begin b in [0, high] where the pattern matches t + b, or -1.
// Needs high >= 7; reads only t[0 .. high + m - 1]. Sixteen begins at a
// time while they fit, then eight; the final block of eight is moved down
// to begin at 0: the begins it shares with the blocks before have no match,
// so trying them again finds nothing.
template <class Fold>
__attribute__((target("sse2"))) int32_t last_match_sse2(const wchar_t* t, int32_t high,
                                                        const wchar_t* p, int32_t m,
                                                        const ScanPair& pair) {
  for (; high >= 15; high -= 16) {
    const int32_t at = high - 15;
    uint32_t mask = candidates16<Fold>(t + at, pair);
    while (mask) {
      const int32_t k = (31 - __builtin_clz(mask)) / 2;
      if (units_match<Fold>(t + at + k, p, m)) return at + k;
      mask &= ~(3u << (2 * k));
    }
  }
  while (high >= 0) {
    const int32_t at = high >= 7 ? high - 7 : 0;
    unsigned mask = candidates<Fold>(t + at, pair);
    while (mask) {
      const int32_t k = (31 - __builtin_clz(mask)) / 2;
      if (units_match<Fold>(t + at + k, p, m)) return at + k;
      mask &= ~(3u << (2 * k));
    }
    high = at - 1;
  }
  return -1;
}

// One bit per begin for the 32 begins from `at`: bit k is set when begin
// at + k has the pair's units at their places. Reads at[at1 .. 31 + at2].
// A block without a candidate, nearly every one on text without the
// pattern's rarest units, costs one branch.
template <class Fold>
__attribute__((target("sse2"))) inline uint32_t candidates32(const wchar_t* at,
                                                             const ScanPair& pair) {
  const __m128i h0 = _mm_and_si128(matching_units<Fold>(at + pair.at1, pair.unit1),
                                   matching_units<Fold>(at + pair.at2, pair.unit2));
  const __m128i h1 = _mm_and_si128(matching_units<Fold>(at + 8 + pair.at1, pair.unit1),
                                   matching_units<Fold>(at + 8 + pair.at2, pair.unit2));
  const __m128i h2 = _mm_and_si128(matching_units<Fold>(at + 16 + pair.at1, pair.unit1),
                                   matching_units<Fold>(at + 16 + pair.at2, pair.unit2));
  const __m128i h3 = _mm_and_si128(matching_units<Fold>(at + 24 + pair.at1, pair.unit1),
                                   matching_units<Fold>(at + 24 + pair.at2, pair.unit2));
  if (!_mm_movemask_epi8(_mm_or_si128(_mm_or_si128(h0, h1), _mm_or_si128(h2, h3)))) return 0;
  // Each unit's all-ones or zero packed to one byte, then one bit.
  return static_cast<uint32_t>(_mm_movemask_epi8(_mm_packs_epi16(h0, h1))) |
         static_cast<uint32_t>(_mm_movemask_epi8(_mm_packs_epi16(h2, h3))) << 16;
}

// The first block of 32 begins at t + d, for d = from, from + 32, ... up
// to last - 31, that has a candidate: its d, its mask in *mask; or the
// first d past them when none has.
template <class Fold>
__attribute__((target("sse2"))) int32_t next_candidates_sse2(const wchar_t* t, int32_t d,
                                                             int32_t last, const ScanPair& pair,
                                                             uint32_t* mask) {
  for (; d <= last - 31; d += 32) {
    *mask = candidates32<Fold>(t + d, pair);
    if (*mask) break;
  }
  return d;
}

// The AVX2 form of matching_units, sixteen units at a time.
template <class Fold>
__attribute__((target("avx2"))) inline __m256i matching_units16(const wchar_t* at, ScanUnit unit) {
  __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
  if (Fold::kFolds) v = _mm256_or_si256(v, _mm256_set1_epi16(static_cast<short>(unit.bit)));
  return _mm256_cmpeq_epi16(v, _mm256_set1_epi16(static_cast<short>(unit.value)));
}

// The same as next_candidates_sse2 with AVX2: a block costs half the
// instructions, and the scan of a loaded text's runs is bound by them, not
// by the memory (it runs as fast on 4 MB, which the caches hold, as on
// 100 MB).
template <class Fold>
__attribute__((target("avx2"))) int32_t next_candidates_avx2(const wchar_t* t, int32_t d,
                                                             int32_t last, const ScanPair& pair,
                                                             uint32_t* mask) {
  for (; d <= last - 31; d += 32) {
    const wchar_t* at = t + d;
    const __m256i h0 = _mm256_and_si256(matching_units16<Fold>(at + pair.at1, pair.unit1),
                                        matching_units16<Fold>(at + pair.at2, pair.unit2));
    const __m256i h1 = _mm256_and_si256(matching_units16<Fold>(at + 16 + pair.at1, pair.unit1),
                                        matching_units16<Fold>(at + 16 + pair.at2, pair.unit2));
    const __m256i any = _mm256_or_si256(h0, h1);
    if (_mm256_testz_si256(any, any)) continue;
    // Packing works within each half of the registers: begins 0-7, 16-23,
    // 8-15, 24-31, put in order by the permutation.
    *mask = static_cast<uint32_t>(
        _mm256_movemask_epi8(_mm256_permute4x64_epi64(_mm256_packs_epi16(h0, h1), 0xD8)));
    break;
  }
  return d;
}

bool g_avx2_allowed = true;

bool avx2_present() {
  // Asked once: the processor's cpuid, and whether the system saves the
  // AVX registers (which the compiler's check includes).
  static const bool present = (__builtin_cpu_init(), __builtin_cpu_supports("avx2") != 0);
  return present;
}

// A run of lines read as one array from its first line's units to its last
// line's last unit.
struct LineRun {
  const Line* const* lines;  // not owned
  uint32_t n;
  const wchar_t* units;  // lines[0]->text()

  // The index of the line in whose block unit q lies, and whether a match
  // of m units at q lies inside that line's units.
  bool match_inside_line(const wchar_t* q, int32_t m, uint32_t* index) const {
    const uintptr_t at = reinterpret_cast<uintptr_t>(q);
    // The first line whose block begins after q, then the one before it:
    // the run's first line begins before its units, so there is one.
    const Line* const* after = std::upper_bound(
        lines, lines + n, at,
        [](uintptr_t a, const Line* line) { return a < reinterpret_cast<uintptr_t>(line); });
    const Line& line = **(after - 1);
    const uintptr_t text = reinterpret_cast<uintptr_t>(line.text());
    if (at < text) return false;  // in the header
    *index = static_cast<uint32_t>(after - 1 - lines);
    return (at - text) / 2 + static_cast<uint32_t>(m) <= line.length();
  }
};

// Whether a verified candidate among `mask`'s (one bit per begin from at)
// lies inside a line of the run: *index then holds the line.
template <class Fold>
bool first_in_mask(const LineRun& run, const wchar_t* at, uint32_t mask, const wchar_t* p,
                   int32_t m, uint32_t* index) {
  for (; mask; mask &= mask - 1) {
    const wchar_t* q = at + __builtin_ctz(mask);
    if (units_match<Fold>(q, p, m) && run.match_inside_line(q, m, index)) return true;
  }
  return false;
}

}  // namespace

template <class Fold>
NSearch<Fold>::NSearch(const wchar_t* pattern)
    : pattern_(copy_pattern(pattern, &length_)),
      pair_(rarest_pair<Fold>(pattern_.get(), length_)),
      sse2_(zevo::sse2_available()),
      avx2_(sse2_ && g_avx2_allowed && avx2_present()) {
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
  if (sse2_ && last >= 7) {
    const int32_t d = first_match_sse2<Fold>(t, last, p, m, pair_);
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
SearchResult NSearch<Fold>::scan_lines(const Line* const* lines, uint32_t count, uint32_t* index) {
  if (!sse2_ || length_ == 0) return Searchable::scan_lines(lines, count, index);
  uint32_t k = 0;
  while (k < count) {
    // The run: lines at rising addresses that begin in the first one's
    // region. One compare of two pointers per line, nothing read from the
    // lines themselves.
    const Line* first = lines[k];
    uintptr_t previous = reinterpret_cast<uintptr_t>(first);
    uint32_t j = k + 1;
    for (; j < count; ++j) {
      const uintptr_t next = reinterpret_cast<uintptr_t>(lines[j]);
      if (next <= previous || !scrivel::doc::in_one_line_region(first, lines[j])) break;
      previous = next;
    }
    const int32_t x = first_in_run(lines + k, j - k);
    if (x >= 0) {
      *index = k + static_cast<uint32_t>(x);
      return SearchResult::found;
    }
    k = j;
  }
  return SearchResult::not_found;
}

template <class Fold>
__attribute__((target("sse2"))) int32_t NSearch<Fold>::first_in_run(const Line* const* lines,
                                                                    uint32_t n) {
  const int32_t m = length_;
  const wchar_t* p = pattern_.get();
  const LineRun run = {lines, n, lines[0]->text()};
  const wchar_t* end = lines[n - 1]->text() + lines[n - 1]->length();
  // The largest begin; a run shorter than 32 begins is searched line by
  // line, which has its own scans for short lines.
  const int32_t last = static_cast<int32_t>(end - run.units) - m;
  if (last < 31) {
    for (uint32_t k = 0; k < n; ++k) {
      uint32_t begin = 0, end_column = 0;
      if (search(lines[k]->text(), lines[k]->length(), 0, &begin, &end_column) ==
          SearchResult::found)
        return static_cast<int32_t>(k);
    }
    return -1;
  }
  const wchar_t* t = run.units;
  uint32_t index = 0;
  int32_t d = 0;
  for (;; d += 32) {
    uint32_t mask = 0;
    d = avx2_ ? next_candidates_avx2<Fold>(t, d, last, pair_, &mask)
              : next_candidates_sse2<Fold>(t, d, last, pair_, &mask);
    if (d > last - 31) break;
    if (first_in_mask<Fold>(run, t + d, mask, p, m, &index)) return static_cast<int32_t>(index);
  }
  if (d <= last) {
    // The last block moved back to end at `last`; its begins before d were
    // tried in the block before.
    const int32_t base = last - 31;
    const uint32_t mask = candidates32<Fold>(t + base, pair_) & (~0u << (d - base));
    if (mask && first_in_mask<Fold>(run, t + base, mask, p, m, &index))
      return static_cast<int32_t>(index);
  }
  return -1;
}

template <class Fold>
NSearchRev<Fold>::NSearchRev(const wchar_t* pattern)
    : pattern_(copy_pattern(pattern, &length_)),
      pair_(rarest_pair<Fold>(pattern_.get(), length_)),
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
    b = last_match_sse2<Fold>(text, b, p, m, pair_);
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

void set_avx2_scan_allowed(bool allowed) {
  g_avx2_allowed = allowed;
}

template class NSearch<CaseSensitive>;
template class NSearch<IgnoreCase>;
template class NSearchRev<CaseSensitive>;
template class NSearchRev<IgnoreCase>;

}  // namespace lumora
