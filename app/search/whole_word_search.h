// "Match whole word" over any engine: a match of the inner engine counts only
// when it begins and ends at word edges (word_edges.h); one that does not
// is passed over and the search goes on from the next begin, in the
// engine's direction. The inner engine keeps the state of the match
// returned (a regular expression's groups, for the replacement).
#pragma once

#include "app/search/searchable.h"

#include <cstdint>
#include <memory>

namespace lumora {

class WholeWordSearch final : public Searchable {
 public:
  WholeWordSearch(std::unique_ptr<Searchable> inner, bool forward);

  SearchResult search(const wchar_t* text, uint32_t length, uint32_t start, uint32_t* begin,
                      uint32_t* end) override;
  std::unique_ptr<Searchable> clone() const override;

 private:
  std::unique_ptr<Searchable> inner_;
  bool forward_;
};

}  // namespace lumora
