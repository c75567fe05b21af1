// The regular-expression engine over Oniguruma (UTF-16 little-endian, the
// library's default Ruby syntax), forward or backward, and the whole-string
// test that picks a document type by file name.
#pragma once

#include "app/search/searchable.h"

#include <oniguruma.h>

#include <cstdint>
#include <memory>

namespace lumora {

class RSearch final : public Searchable {
 public:
  // pattern: zero-terminated, compiled once. A pattern that does not compile
  // gives an engine that never matches; compiled() and error() tell why.
  RSearch(const wchar_t* pattern, bool case_sensitive, bool forward);
  RSearch(const RSearch&) = delete;
  RSearch& operator=(const RSearch&) = delete;

  // Each line is its own subject: ^ and $ match at its ends. A forward
  // search tries begins from `start` to the line's end, a backward one from
  // `start` down to 0; for a pattern the library reduces to an exact string
  // of m units, its optimiser reports a backward begin b only when
  // b + m - 1 <= start. The line's units are handed to the library in place
  // (a wchar_t line is already UTF-16LE in memory): no copy, so no
  // allocation can fail here. `failed` when the library gives up (its
  // backtracking limits) or reports any other error.
  SearchResult search(const wchar_t* text, uint32_t length, uint32_t start, uint32_t* begin,
                      uint32_t* end) override;
  std::unique_ptr<Searchable> clone() const override;

  bool compiled() const { return regex_ != nullptr; }
  // The library's error code of the compilation (0 when it compiled) and its
  // message in ASCII.
  int error() const { return error_; }
  const char* error_text() const { return error_text_; }

  // The groups of the last match, in byte offsets from the line's start
  // (divide by 2 for units); -1 for a group that did not take part.
  const OnigRegion* region() const { return region_.get(); }
  int group_count() const { return regex_ ? onig_number_of_captures(regex_.get()) : 0; }

 private:
  // The library's objects, released through the library.
  struct FreeRegex {
    void operator()(regex_t* regex) const { onig_free(regex); }
  };
  struct FreeRegion {
    void operator()(OnigRegion* region) const { onig_region_free(region, 1); }
  };

  std::unique_ptr<wchar_t[]> pattern_;  // as given, for clone()
  bool case_sensitive_;
  std::unique_ptr<regex_t, FreeRegex> regex_;       // null when compilation failed
  std::unique_ptr<OnigRegion, FreeRegion> region_;  // reused between searches
  bool forward_;
  int error_ = 0;
  char error_text_[ONIG_MAX_ERROR_MESSAGE_LEN] = {};
};

// True when the leftmost match of `pattern` in `text` (both zero-terminated),
// searched forward from column 0, spans the whole text. A pattern whose
// leftmost match is shorter fails even if a longer one from 0 exists; a
// pattern that does not compile never matches.
bool matches_whole(const wchar_t* pattern, const wchar_t* text, bool case_sensitive);

}  // namespace lumora
