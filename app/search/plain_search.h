// The plain-text engines: a bad-character scan forward (NSearch) or backward
// (NSearchRev), case-sensitive or ignoring ASCII case.
//
// Each engine keeps a direct table of 65536 entries, one per UTF-16 unit
// value, inside the object (256 KiB), so that a mismatch costs one array
// read. It is built once per pattern and reused for every line.
//
// Where SSE2 is available (decided when the engine is built) a line with at
// least eight candidate begins is scanned eight begins at a time instead:
// the begins that hold the pattern's two rarest units (unit_rarity.h) at
// their places are verified unit by unit, the rest are passed over without
// a branch each. On C source the first and last units of a word of small
// letters stand at one begin in 700; its rarest two at one in 1,000 to
// 10,000, and a capital or a digit at one in 100 or fewer.
//
// The forward walk hands the engine many lines at once (scan_lines): the
// lines that lie one after another in memory are scanned as one array, 32
// begins at a time, with AVX2 where the processor and the system have it.
// That scan reads about 1.2 units per unit of text (each line's header and
// sentinel besides its units) and runs as fast as reading them does.
#pragma once

#include "app/search/searchable.h"

#include <cstdint>
#include <memory>

namespace lumora {

// Compares units unchanged.
struct CaseSensitive {
  static constexpr bool kFolds = false;
  static wchar_t fold(wchar_t u) { return u; }
  // The bit the SSE2 scan sets in both a text unit and the pattern's unit
  // before comparing them: none, the comparison is exact.
  static uint16_t case_bit(wchar_t) { return 0; }
};

// Folds a-z onto A-Z; every other unit, non-ASCII letters included, stays
// as it is.
struct IgnoreCase {
  static constexpr bool kFolds = true;
  static wchar_t fold(wchar_t u) {
    return u >= L'a' && u <= L'z' ? static_cast<wchar_t>(u - 0x20) : u;
  }
  // 0x20 for an ASCII letter: a unit x with that bit set equals the small
  // letter exactly when x is the letter in either case. 0 for every other
  // unit, which must match exactly.
  static uint16_t case_bit(wchar_t u) {
    const wchar_t f = fold(u);
    return f >= L'A' && f <= L'Z' ? 0x20 : 0;
  }
};

// A unit the SSE2 scan compares with: text unit x matches when
// (x | bit) == value.
struct ScanUnit {
  uint16_t value, bit;
};

// The two units of the pattern the SSE2 scan compares at each begin, and
// their places in the pattern (at1 <= at2).
struct ScanPair {
  int32_t at1 = 0, at2 = 0;
  ScanUnit unit1 = {0, 0}, unit2 = {0, 0};
};

constexpr int kSkipEntries = 65536;

// Forward search: candidate begins from the start column up to length − m.
// skip[u] is the last position of (folded) unit u in the pattern, or −1.
template <class Fold>
class NSearch final : public Searchable {
 public:
  // pattern: zero-terminated, copied as typed (not folded). Not empty: the
  // search manager builds no engine for an empty pattern (an empty one
  // matches the empty string at the start column).
  explicit NSearch(const wchar_t* pattern);
  SearchResult search(const wchar_t* text, uint32_t length, uint32_t start, uint32_t* begin,
                      uint32_t* end) override;
  // Lines that lie one after another in one region of the line arena (a
  // loaded text's lines mostly do, about 500 of C source to a region) are
  // scanned as one array of units, headers and sentinels included, 32
  // begins at a time: a begin that matches is then mapped back to its line
  // and kept only when the match lies inside that line's units. The other
  // lines are searched one by one. On C source the walk over 2 million
  // separate lines cost three to four times a scan of the same units in one
  // block; a run costs one check of each line's address instead.
  SearchResult scan_lines(const scrivel::doc::Line* const* lines, uint32_t count,
                          uint32_t* index) override;
  std::unique_ptr<Searchable> clone() const override;

 private:
  // The first of the n lines, which lie one after another in one region,
  // with a match: its index, or -1.
  int32_t first_in_run(const scrivel::doc::Line* const* lines, uint32_t n);

  int32_t length_;
  std::unique_ptr<wchar_t[]> pattern_;
  ScanPair pair_;  // the units the SSE2 scan compares
  bool sse2_;
  bool avx2_;  // runs are scanned with AVX2
  int32_t skip_[kSkipEntries];
};

// Whether engines built from now on may scan runs of lines with AVX2 where
// the processor and the system have it (yes unless turned off); the tests
// turn it off to run the SSE2 form on such processors.
void set_avx2_scan_allowed(bool allowed);

// Backward search: candidate begins from min(start, length − m) down to 0.
// skip[u] is the first position of (folded) unit u in the pattern, or −1.
template <class Fold>
class NSearchRev final : public Searchable {
 public:
  explicit NSearchRev(const wchar_t* pattern);
  SearchResult search(const wchar_t* text, uint32_t length, uint32_t start, uint32_t* begin,
                      uint32_t* end) override;
  std::unique_ptr<Searchable> clone() const override;

 private:
  int32_t length_;
  std::unique_ptr<wchar_t[]> pattern_;
  ScanPair pair_;  // the units the SSE2 scan compares
  bool sse2_;
  int32_t skip_[kSkipEntries];
};

extern template class NSearch<CaseSensitive>;
extern template class NSearch<IgnoreCase>;
extern template class NSearchRev<CaseSensitive>;
extern template class NSearchRev<IgnoreCase>;

}  // namespace lumora
