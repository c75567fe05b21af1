// The search engines over a large document: a forward search from the start
// for a word that only the last line holds, walking the document's lines and
// calling the engine per line, as the search manager does.
//
//   search_bench [MEGABYTES [FILE]]   (default 100; FILE keeps the text for
//                                      a comparison with grep)
//
// Each search is the best of three. A second figure is the cost of sharing
// a walk out to worker threads: a walk just long enough for them, over short
// lines without a match, where starting and joining the threads is most of
// the time (the median of 200). The last output line gives the three times
// in seconds for scripts/bench:
//   times CASE_SENSITIVE IGNORE_CASE REGEX
#include "bench/bench_clock.h"
#include "bench/bench_support.h"
#include "app/search/document_search.h"
#include "app/search/plain_search.h"
#include "app/search/regex_search.h"
#include "base/app.h"
#include "base/text/charset_id.h"
#include "base/text/text_file_r.h"
#include "editor/doc/commands.h"
#include "editor/doc/document.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using lumora::SearchResult;
using scrivel::doc::Document;

// The word and the expression, in the forms the engines and grep take; only
// the last line holds them (the other lines have no capitals or digits).
const wchar_t kWord[] = L"Needle42";
const wchar_t kRegex[] = L"Need[a-z]+42";
const char kLastLine[] = "\tint found = Needle42 + Needlework42;\n";

// The benchmarks' usual lines, then the line with the word.
std::string make_text(size_t bytes, unsigned seed) {
  return make_c_like_lines(bytes, seed) + kLastLine;
}

struct Walk {
  double seconds;
  uint32_t line, begin;  // where the first match is; line == line_count() when none
};

// The first match from the start of the document, through the walk the
// search manager uses.
Walk walk_forward(const Document& doc, lumora::Searchable& engine) {
  const uint32_t lines = doc.line_count();
  Walk walk = {0, lines, 0};
  const double t0 = now_seconds();
  lumora::LineMatch match;
  if (lumora::search_document_forward(doc, engine, 0, 0, &match) == SearchResult::found) {
    walk.line = match.line;
    walk.begin = match.begin;
  }
  walk.seconds = now_seconds() - t0;
  return walk;
}

// Best of three; false when the match is not the one on the last line.
bool best_of_three(const Document& doc, lumora::Searchable& engine, double* best) {
  *best = 1e9;
  for (int i = 0; i < 3; ++i) {
    const Walk walk = walk_forward(doc, engine);
    if (walk.line + 2 < doc.line_count()) return false;  // the last line, or an empty one after it
    *best = std::min(*best, walk.seconds);
  }
  return true;
}

// 4096 lines the calling thread searches alone, then 36,000 shared out
// (threads start from 32,768 remaining lines): "x" on every line, no match.
constexpr uint32_t kShortWalkLines = 40096;
constexpr int kShortWalkRuns = 200;

// The median time in microseconds of a walk over kShortWalkLines lines of
// one letter that finds nothing; negative when it finds something.
double short_walk_microseconds(lumora::Searchable& engine) {
  Document doc;
  std::wstring text;
  for (uint32_t i = 0; i + 1 < kShortWalkLines; ++i)
    text += L"x\r\n";
  text += L"x";
  doc.execute(
      scrivel::doc::Insert(scrivel::DPos(0, 0), text.data(), static_cast<uint32_t>(text.size())));
  std::vector<double> times;
  for (int i = 0; i < kShortWalkRuns; ++i) {
    lumora::LineMatch match;
    const double t0 = now_seconds();
    const SearchResult r = lumora::search_document_forward(doc, engine, 0, 0, &match);
    times.push_back(now_seconds() - t0);
    if (r != SearchResult::not_found) return -1;
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2] * 1e6;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  zevo::create_process_services();
  const double megabytes = argc > 1 ? _wtof(argv[1]) : 100.0;
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  const std::wstring name = argc > 2 ? argv[2] : std::wstring(temp) + L"lumora-search-bench.c";

  Document doc;
  size_t bytes;
  {
    const std::string text = make_text(static_cast<size_t>(megabytes * 1048576), 20261223u);
    bytes = text.size();
    if (!load(doc, text, name)) {
      std::printf("cannot load the text\n");
      return 1;
    }
  }
  std::printf("search benchmark: %.1f MB, %u lines; the word on the last line only; %d threads\n",
              bytes / 1048576.0, doc.line_count(), lumora::search_threads_for(doc.line_count()));

  auto case_sensitive = std::make_unique<lumora::NSearch<lumora::CaseSensitive>>(kWord);
  auto ignore_case = std::make_unique<lumora::NSearch<lumora::IgnoreCase>>(L"nEEDLE42");
  lumora::RSearch regex(kRegex, true, true);
  if (!regex.compiled()) {
    std::printf("the expression does not compile: %s\n", regex.error_text());
    return 1;
  }
  double t_cs, t_ic, t_re;
  if (!best_of_three(doc, *case_sensitive, &t_cs) || !best_of_three(doc, *ignore_case, &t_ic) ||
      !best_of_three(doc, regex, &t_re)) {
    std::printf("a search did not find the last line's word\n");
    return 1;
  }
  const double mb = bytes / 1048576.0;
  std::printf("plain, case-sensitive  %.3f s (%.0f MB/s)\n", t_cs, mb / t_cs);
  std::printf("plain, ignoring case   %.3f s (%.0f MB/s)\n", t_ic, mb / t_ic);
  std::printf("regular expression     %.3f s (%.0f MB/s)\n", t_re, mb / t_re);
  const double shared = short_walk_microseconds(*case_sensitive);
  if (shared < 0) {
    std::printf("the short walk found a match\n");
    return 1;
  }
  std::printf("short shared walk      %.0f us (%u lines of one letter, %d threads, median of %d)\n",
              shared, kShortWalkLines, lumora::search_threads_for(kShortWalkLines - 4096),
              kShortWalkRuns);
  std::printf("times %.4f %.4f %.4f\n", t_cs, t_ic, t_re);
  if (argc <= 2) DeleteFileW(name.c_str());
  return 0;
}
