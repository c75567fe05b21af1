// The interface of every search engine: find a pattern inside one line of
// the document. Matches never span lines; the search manager walks the
// document and hands each line's units to the engine.
#pragma once

#include "base/object.h"

#include <cstdint>
#include <memory>

namespace scrivel {
namespace doc {
class Line;
}  // namespace doc
}  // namespace scrivel

namespace lumora {

// The outcome of one search. `failed` is distinct from `not_found`: the
// engine could not finish the search (the regular-expression library gave
// up, for example on its backtracking limit), so a caller that walks the
// document, such as a replace-all, must stop and say so instead of treating
// the rest of the text as free of matches. `stopped` comes only from a walk
// over the document that the user stopped (document_search.h): nothing was
// found, and nothing is to be said about the rest.
enum class SearchResult { found, not_found, failed, stopped };

class Searchable : public zevo::Object {
 public:
  ~Searchable() override = default;

  // Searches the line of `length` units at `text` from column `start`.
  // text[length] is the line's sentinel U+007F and is never part of a match.
  // On `found`, *begin <= *end are unit indices within the line (equal for
  // an empty match); otherwise the outputs are left as they were.
  virtual SearchResult search(const wchar_t* text, uint32_t length, uint32_t start, uint32_t* begin,
                              uint32_t* end) = 0;

  // The forward walk's scan of many lines (the document's, as
  // Document::lines_from gives them): the first of the `count` lines whose
  // search from column 0 does not give not_found, its index in *index. The
  // result is that search's (found or failed); not_found when no line has
  // one. This one searches each line in turn; an engine that can read a run
  // of lines at once does so instead.
  virtual SearchResult scan_lines(const scrivel::doc::Line* const* lines, uint32_t count,
                                  uint32_t* index);

  // A new engine for the same pattern, options and direction, so that
  // another thread can search with it while this one is in use; null when
  // there is no memory for it (the walk then uses fewer threads).
  virtual std::unique_ptr<Searchable> clone() const = 0;
};

}  // namespace lumora
