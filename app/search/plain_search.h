// The plain-text engines: a bad-character scan forward (NSearch) or backward
// (NSearchRev), case-sensitive or ignoring ASCII case.
//
// Each engine keeps a direct table of 65536 entries, one per UTF-16 unit
// value, inside the object (256 KiB), so that a mismatch costs one array
// read. It is built once per pattern and reused for every line.
//
// Where SSE2 is available (decided when the engine is built) the forward
// engine instead looks for the pattern's rarest unit (unit_rarity.h), eight
// units at a time from the aligned 16 bytes that hold them, and compares
// the whole pattern only where that unit is; the backward engine scans
// eight begins at a time, verifying those whose first and last units both
// match the pattern's.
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

constexpr int kSkipEntries = 65536;

// Forward search: candidate begins from the start column up to length − m.
// skip[u] is the last position of (folded) unit u in the pattern, or −1.
// With SSE2 the scan reads the line in aligned blocks of 16 bytes, each
// holding at least one of the line's units, so it may read up to 14 bytes
// before the line and after its sentinel but never leaves their pages.
template <class Fold>
class NSearch final : public Searchable {
 public:
  // pattern: zero-terminated, copied as typed (not folded). Not empty: the
  // search manager builds no engine for an empty pattern (an empty one
  // matches the empty string at the start column).
  explicit NSearch(const wchar_t* pattern);
  SearchResult search(const wchar_t* text, uint32_t length, uint32_t start, uint32_t* begin,
                      uint32_t* end) override;
  std::unique_ptr<Searchable> clone() const override;

 private:
  int32_t length_;
  std::unique_ptr<wchar_t[]> pattern_;
  int32_t anchor_at_;  // the index of the pattern's rarest unit, which the SSE2 scan looks for
  ScanUnit anchor_;
  bool sse2_;
  int32_t skip_[kSkipEntries];
};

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
  ScanUnit first_, last_;  // the pattern's first and last units for the SSE2 scan
  bool sse2_;
  int32_t skip_[kSkipEntries];
};

extern template class NSearch<CaseSensitive>;
extern template class NSearch<IgnoreCase>;
extern template class NSearchRev<CaseSensitive>;
extern template class NSearchRev<IgnoreCase>;

}  // namespace lumora
