#include "app/search/whole_word_search.h"

#include "app/search/word_edges.h"

#include <new>
#include <utility>

namespace lumora {

WholeWordSearch::WholeWordSearch(std::unique_ptr<Searchable> inner, bool forward)
    : inner_(std::move(inner)), forward_(forward) {}

SearchResult WholeWordSearch::search(const wchar_t* text, uint32_t length, uint32_t start,
                                     uint32_t* begin, uint32_t* end) {
  uint32_t from = start;
  for (;;) {
    uint32_t b = 0, e = 0;
    const SearchResult r = inner_->search(text, length, from, &b, &e);
    if (r != SearchResult::found) return r;
    if (is_whole_word(text, length, b, e)) {
      *begin = b;
      *end = e;
      return r;
    }
    // On from the next begin: every match of the inner engine begins at
    // or after `from` (forward) or at or before it (backward).
    if (forward_) {
      if (b >= length) return SearchResult::not_found;
      from = b + 1;
    } else {
      if (b == 0) return SearchResult::not_found;
      from = b - 1;
    }
  }
}

std::unique_ptr<Searchable> WholeWordSearch::clone() const {
  std::unique_ptr<Searchable> inner = inner_->clone();
  if (!inner) return nullptr;
  try {
    return std::make_unique<WholeWordSearch>(std::move(inner), forward_);
  } catch (const std::bad_alloc&) {
    return nullptr;  // the walk then uses fewer threads
  }
}

}  // namespace lumora
