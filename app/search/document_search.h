// Walking the document's lines with a search engine: the first match at or
// after a position, or the last one at or before it. Matches never span
// lines and the walk never wraps around the document's ends.
//
// A long walk is shared out to worker threads, each with its own copy of the
// engine (Searchable::clone): the lines are cut into blocks handed out in
// walk order, and a worker stops taking blocks once a block nearer the start
// of the walk has a match. The match itself is then searched again on its
// line with the caller's engine, so that the engine's state (the groups of a
// regular expression) describes it as after a walk on one thread.
//
// The workers only read lines (line_text, line_length, lines_from), and the
// walk returns only once they have ended. While they run, the document's
// editing primitives and broadcasts take its lock; the walks are therefore
// started by commands, never from inside an edit or a broadcast: the calling
// thread must not wait for its workers while it holds that lock.
//
// A walk given a progress observer tells it, on the calling thread, how many
// lines it has walked (every 4,096 lines, about 0.1 ms of search), and asks
// it then whether to stop: a stop ends the walk, workers and all, with
// `stopped`, as if it had not been made.
#pragma once

#include "app/search/searchable.h"
#include "base/progress_observer.h"
#include "editor/doc/document.h"

#include <cstdint>

namespace lumora {

struct LineMatch {
  uint32_t line = 0;
  uint32_t begin = 0, end = 0;  // units within the line; equal for an empty match
};

// The first line whose search from `column` (on `line`) or from 0 (on every
// later line) succeeds. `failed` as soon as the engine fails on a line
// before any match: the rest of the document has not been searched.
SearchResult search_document_forward(const scrivel::doc::Document& doc, Searchable& engine,
                                     uint32_t line, uint32_t column, LineMatch* match,
                                     zevo::ProgressObserver* progress = nullptr);

// The same downwards: from `column` on `line`, from each earlier line's
// length, down to line 0.
SearchResult search_document_backward(const scrivel::doc::Document& doc, Searchable& engine,
                                      uint32_t line, uint32_t column, LineMatch* match,
                                      zevo::ProgressObserver* progress = nullptr);

// The same over lines `line` to `last` only (a wrapped search's second part,
// or a range): forward up to `last` inclusive, backward down to `first`.
SearchResult search_lines_forward(const scrivel::doc::Document& doc, Searchable& engine,
                                  uint32_t line, uint32_t column, uint32_t last, LineMatch* match,
                                  zevo::ProgressObserver* progress = nullptr);
SearchResult search_lines_backward(const scrivel::doc::Document& doc, Searchable& engine,
                                   uint32_t line, uint32_t column, uint32_t first, LineMatch* match,
                                   zevo::ProgressObserver* progress = nullptr);

// The number of worker threads a walk over `lines` lines would use: 1 below
// the size where threads pay for themselves. LUMORA_SEARCH_THREADS in the
// environment caps it (1: always on the calling thread).
int search_threads_for(uint32_t lines);

}  // namespace lumora
