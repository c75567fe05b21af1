#include "app/search/document_search.h"

#include "base/runnable.h"

#include <windows.h>

#include <climits>
#include <cwchar>
#include <memory>
#include <utility>

namespace lumora {

using scrivel::doc::Document;

namespace {

// Lines per block handed to a worker: large enough that taking a block costs
// nothing beside searching it, small enough that a match near the start of
// the walk stops the others soon.
constexpr uint32_t kBlockLines = 4096;
// Below this many lines one thread is faster than starting others.
constexpr uint32_t kParallelLines = 32768;
constexpr int kMaxThreads = 8;

// The lines after the starting one, in walk order, and what the workers
// share about them.
struct Walk {
  const Document* doc;
  bool forward;
  uint32_t first;   // the first line of the walk
  uint32_t count;   // lines in the walk
  uint32_t blocks;  // ceil(count / kBlockLines)
  volatile LONG next_block = 0;
  // The nearest block in which some worker met a match or a failure;
  // blocks after it need not be searched. -1 when the walk was stopped.
  volatile LONG event_block = LONG_MAX;
  // Told by the calling thread alone (not owned; null: none), of the lines
  // walked since the search's start: `before` of them precede the walk.
  zevo::ProgressObserver* progress = nullptr;
  uint32_t before = 0;
  bool stopped = false;  // by progress; written by the calling thread only

  uint32_t line_at(uint32_t k) const { return forward ? first + k : first - k; }
  // After k lines of the walk: true when the observer wants it to stop.
  bool told_stop(uint32_t k) {
    if (!progress) return false;
    progress->advanced(uint64_t{before} + k);
    stopped = progress->stop_requested();
    return stopped;
  }
};

// The nearest block in which one walker met a match or a failure, and the
// line of it; block LONG_MAX when it met none.
struct Event {
  LONG block = LONG_MAX;
  uint32_t line = 0;
};

void lower_event_block(Walk& walk, LONG block) {
  LONG seen = walk.event_block;
  while (block < seen) {
    const LONG before = InterlockedCompareExchange(&walk.event_block, block, seen);
    if (before == seen) return;
    seen = before;
  }
}

// The first of `count` lines from `first` on, downwards in the document,
// whose search from column 0 does not give not_found (*line then holds it,
// the result is that search's): through the engine's scan of many lines,
// one piece of the line store at a time.
SearchResult first_line_forward(const Document& doc, Searchable& engine, uint32_t first,
                                uint32_t count, uint32_t* line) {
  while (count > 0) {
    uint32_t n = 0;
    const scrivel::doc::Line* const* lines = doc.lines_from(first, &n);
    if (n > count) n = count;
    uint32_t index = 0;
    const SearchResult r = engine.scan_lines(lines, n, &index);
    if (r != SearchResult::not_found) {
      *line = first + index;
      return r;
    }
    first += n;
    count -= n;
  }
  return SearchResult::not_found;
}

// Takes the walk's blocks in walk order and searches them with `engine`
// until none is left or a nearer block has an event. Reads the document's
// lines only. The calling thread's walker (caller) also tells the progress
// before each of its blocks (the first too, so that a walk the others take
// whole is still asked once), and stops every walker when asked to.
void walk_blocks(Walk& walk, Searchable& engine, Event* event, bool caller) {
  const Document& doc = *walk.doc;
  for (;;) {
    if (caller) {
      const uint32_t taken = static_cast<uint32_t>(walk.next_block);
      const uint32_t blocks = taken < walk.blocks ? taken : walk.blocks;
      const uint32_t k = blocks * kBlockLines < walk.count ? blocks * kBlockLines : walk.count;
      if (walk.told_stop(k)) {
        lower_event_block(walk, -1);
        return;
      }
    }
    const LONG b = InterlockedIncrement(&walk.next_block) - 1;
    if (static_cast<uint32_t>(b) >= walk.blocks || b > walk.event_block) return;
    const uint32_t k0 = static_cast<uint32_t>(b) * kBlockLines;
    const uint32_t k1 = k0 + kBlockLines < walk.count ? k0 + kBlockLines : walk.count;
    if (walk.forward) {
      if (walk.event_block < b) return;  // a nearer block has the answer
      uint32_t line = 0;
      if (first_line_forward(doc, engine, walk.line_at(k0), k1 - k0, &line) !=
          SearchResult::not_found) {
        event->block = b;
        event->line = line;
        lower_event_block(walk, b);
        return;  // as below
      }
      continue;
    }
    for (uint32_t k = k0; k < k1; ++k) {
      if (walk.event_block < b) return;  // a nearer block has the answer
      const uint32_t i = walk.line_at(k);
      const uint32_t length = doc.line_length(i);
      uint32_t begin = 0, end = 0;
      const SearchResult r =
          engine.search(doc.line_text(i), length, walk.forward ? 0 : length, &begin, &end);
      if (r != SearchResult::not_found) {
        event->block = b;
        event->line = i;
        lower_event_block(walk, b);
        // Every block still to be handed out lies after this one.
        return;
      }
    }
  }
}

// A thread beside the calling one that walks the blocks with its own copy
// of the engine. The walk ends by itself when the blocks run out or a
// nearer block has an event, so the body never asks whether to stop: stop
// only waits for it.
class Worker final : public zevo::Runnable {
 public:
  Worker() = default;
  // The body reads the members below: its thread ends before they go.
  ~Worker() override { stop(); }

  // Starts walking with `engine`; false when no thread could be started.
  bool start_walk(Walk& walk, std::unique_ptr<Searchable> engine) {
    walk_ = &walk;
    engine_ = std::move(engine);
    return start();
  }
  // Waits until the walk has ended; what it met.
  const Event& join() {
    stop();
    return event_;
  }

 private:
  void run() override { walk_blocks(*walk_, *engine_, &event_, false); }

  Walk* walk_ = nullptr;  // not owned
  std::unique_ptr<Searchable> engine_;
  Event event_;
};

int processor_count() {
  SYSTEM_INFO info;
  GetSystemInfo(&info);
  return static_cast<int>(info.dwNumberOfProcessors);
}

int thread_cap_from_environment() {
  wchar_t text[16];
  const DWORD n = GetEnvironmentVariableW(L"LUMORA_SEARCH_THREADS", text, 16);
  if (n == 0 || n >= 16) return kMaxThreads;
  const int cap = _wtoi(text);
  return cap < 1 ? 1 : cap;
}

// Whether a line of the walk meets a match or a failure (found: *line is
// the first such line), not_found, or stopped by the progress: found by
// `threads` walkers (the calling thread with its own engine, the others
// with copies).
//
// The calling thread waits for the workers while they read the document's
// lines; it must not hold the document's lock then, which the walk's callers
// never do (they are commands, not handlers of the document's broadcasts).
SearchResult walk_in_parallel(Walk& walk, Searchable& engine, int threads, uint32_t* line) {
  Worker workers[kMaxThreads - 1];  // the threads beside the calling one
  int started = 0;
  while (started + 1 < threads) {
    std::unique_ptr<Searchable> copy = engine.clone();
    if (!copy || !workers[started].start_walk(walk, std::move(copy))) break;
    ++started;
  }
  // The calling thread works too; with no other thread it does all blocks.
  Event nearest;
  walk_blocks(walk, engine, &nearest, true);
  for (int t = 0; t < started; ++t) {
    const Event& event = workers[t].join();
    if (event.block < nearest.block) nearest = event;
  }
  if (walk.stopped) return SearchResult::stopped;
  if (nearest.block == LONG_MAX) return SearchResult::not_found;
  *line = nearest.line;
  return SearchResult::found;
}

SearchResult search_line(const Document& doc, Searchable& engine, uint32_t i, uint32_t column,
                         LineMatch* match) {
  uint32_t begin = 0, end = 0;
  const SearchResult r = engine.search(doc.line_text(i), doc.line_length(i), column, &begin, &end);
  if (r == SearchResult::found) {
    match->line = i;
    match->begin = begin;
    match->end = end;
  }
  return r;
}

// Searches the lines of the walk after the starting line, each from its
// start (forward) or its end (backward): the nearest ones on this thread, so
// that a match close by (the common case, and every step of a replace-all)
// costs no thread, then the rest shared out when it is long enough.
SearchResult search_rest(const Document& doc, Searchable& engine, bool forward, uint32_t first,
                         uint32_t count, LineMatch* match, zevo::ProgressObserver* progress) {
  const uint32_t nearby = count < kBlockLines ? count : kBlockLines;
  if (forward) {
    uint32_t line = 0;
    if (first_line_forward(doc, engine, first, nearby, &line) != SearchResult::not_found)
      return search_line(doc, engine, line, 0, match);
  } else {
    for (uint32_t k = 0; k < nearby; ++k) {
      const uint32_t i = first - k;
      const SearchResult r = search_line(doc, engine, i, doc.line_length(i), match);
      if (r != SearchResult::not_found) return r;
    }
  }
  Walk walk;
  walk.doc = &doc;
  walk.forward = forward;
  walk.first = forward ? first + nearby : first - nearby;
  walk.count = count - nearby;
  walk.blocks = (walk.count + kBlockLines - 1) / kBlockLines;
  walk.progress = progress;
  walk.before = 1 + nearby;  // the starting line and the nearby ones
  uint32_t k = 0;
  const int threads = search_threads_for(walk.count);
  if (threads > 1) {
    uint32_t line = 0;
    const SearchResult walked = walk_in_parallel(walk, engine, threads, &line);
    if (walked != SearchResult::found) return walked;
    // The nearest event, searched again with the caller's engine.
    const SearchResult r =
        search_line(doc, engine, line, forward ? 0 : doc.line_length(line), match);
    if (r != SearchResult::not_found) return r;
    // A copy saw what the engine does not: go on from the next line alone.
    k = (forward ? line - walk.first : walk.first - line) + 1;
  }
  while (forward && k < walk.count) {
    if (k % kBlockLines == 0 && k > 0 && walk.told_stop(k)) return SearchResult::stopped;
    // Up to the next multiple of kBlockLines, where the progress is told.
    const uint32_t next = (k / kBlockLines + 1) * kBlockLines;
    const uint32_t n = (next < walk.count ? next : walk.count) - k;
    uint32_t line = 0;
    if (first_line_forward(doc, engine, walk.line_at(k), n, &line) != SearchResult::not_found)
      return search_line(doc, engine, line, 0, match);
    k += n;
  }
  for (; k < walk.count; ++k) {
    if (k % kBlockLines == 0 && k > 0 && walk.told_stop(k)) return SearchResult::stopped;
    const uint32_t i = walk.line_at(k);
    const SearchResult r = search_line(doc, engine, i, forward ? 0 : doc.line_length(i), match);
    if (r != SearchResult::not_found) return r;
  }
  return SearchResult::not_found;
}

}  // namespace

int search_threads_for(uint32_t lines) {
  if (lines < kParallelLines) return 1;
  // Read at each long walk (a microsecond beside the 32,768 lines), so that a
  // benchmark can time one walk alone and the next one shared out.
  const int cap = thread_cap_from_environment();
  int threads = processor_count();
  if (threads > cap) threads = cap;
  if (threads > kMaxThreads) threads = kMaxThreads;
  return threads < 1 ? 1 : threads;
}

SearchResult search_document_forward(const Document& doc, Searchable& engine, uint32_t line,
                                     uint32_t column, LineMatch* match,
                                     zevo::ProgressObserver* progress) {
  const uint32_t lines = doc.line_count();
  return search_lines_forward(doc, engine, line, column, lines ? lines - 1 : 0, match, progress);
}

SearchResult search_document_backward(const Document& doc, Searchable& engine, uint32_t line,
                                      uint32_t column, LineMatch* match,
                                      zevo::ProgressObserver* progress) {
  return search_lines_backward(doc, engine, line, column, 0, match, progress);
}

SearchResult search_lines_forward(const Document& doc, Searchable& engine, uint32_t line,
                                  uint32_t column, uint32_t last, LineMatch* match,
                                  zevo::ProgressObserver* progress) {
  const uint32_t lines = doc.line_count();
  if (line >= lines) return SearchResult::not_found;
  if (last >= lines) last = lines - 1;
  const SearchResult r = search_line(doc, engine, line, column, match);
  if (r != SearchResult::not_found || last <= line) return r;
  return search_rest(doc, engine, true, line + 1, last - line, match, progress);
}

SearchResult search_lines_backward(const Document& doc, Searchable& engine, uint32_t line,
                                   uint32_t column, uint32_t first, LineMatch* match,
                                   zevo::ProgressObserver* progress) {
  const uint32_t lines = doc.line_count();
  if (lines == 0) return SearchResult::not_found;
  if (line >= lines) {
    line = lines - 1;
    column = doc.line_length(line);
  }
  const SearchResult r = search_line(doc, engine, line, column, match);
  if (r != SearchResult::not_found || line <= first) return r;
  return search_rest(doc, engine, false, line - 1, line - first, match, progress);
}

}  // namespace lumora
