/*
 * Provides the line-by-line scan for engines that have no faster one of their own.
 */
#include "app/search/searchable.h"

#include "editor/doc/line.h"

namespace lumora {

SearchResult Searchable::scan_lines(const scrivel::doc::Line* const* lines, uint32_t count,
                                    uint32_t* index) {
  for (uint32_t k = 0; k < count; ++k) {
    // These columns are dropped; a caller that needs them must search line *index again.
    uint32_t begin = 0, end = 0;
    const SearchResult r = search(lines[k]->text(), lines[k]->length(), 0, &begin, &end);
    if (r != SearchResult::not_found) {
      *index = k;
      return r;
    }
  }
  return SearchResult::not_found;
}

}  // namespace lumora
