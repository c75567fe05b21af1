/*
 * Keeps one search engine per slot, rebuilt when the slot's text changes, and accepts a path when
 * the match found covers it from end to end.
 */
#include "app/config/doctype_patterns.h"

#include "app/search/regex_search.h"

#include <cstdint>
#include <cwchar>
#include <memory>

namespace lumora {

struct DocTypePatterns::Compiled {
  zevo::String text;
  std::unique_ptr<RSearch> engine;  // null until the slot's first use
};

// Defined here because the vector needs Compiled to be a complete type.
DocTypePatterns::DocTypePatterns() = default;
DocTypePatterns::~DocTypePatterns() = default;

bool DocTypePatterns::matches_whole(size_t slot, const zevo::String& pattern, const wchar_t* path) {
  if (slot >= slots_.size()) slots_.resize(slot + 1);
  Compiled& compiled = slots_[slot];
  if (!compiled.engine || std::wcscmp(compiled.text.c_str(), pattern.c_str()) != 0) {
    compiled.engine = std::make_unique<RSearch>(pattern.c_str(), false, true);
    compiled.text = pattern;
    ++compilations_;
  }
  const uint32_t n = static_cast<uint32_t>(std::wcslen(path));
  uint32_t begin = 0, end = 0;
  // Pattern abc on path abcd gives end 3 against n 4, so false.
  return compiled.engine->search(path, n, 0, &begin, &end) == SearchResult::found && begin == 0 &&
         end == n;
}

// The count in compilations_ is not reset.
void DocTypePatterns::clear() {
  slots_.clear();
}

}  // namespace lumora
