// The search engines over a large document: a forward search from the start
// for a word that only the last line holds, walking the document's lines and
// calling the engine per line, as the search manager does.
//
//   search_bench [MEGABYTES [FILE [interleave]]]
//     MEGABYTES  the text's size (default 100)
//     FILE       keeps the text there for a comparison with grep
//     interleave before each round, prints "round K" and waits for a line
//                on standard input: the caller times its peers meanwhile
//
// Each engine (a plain word, the same word ignoring case, a regular
// expression) is timed on the calling thread alone (LUMORA_SEARCH_THREADS=1)
// and with the threads the walk takes on this machine: six figures, each the
// best of five rounds, a round being one walk of each figure in turn. A
// walk's time is the whole search_document_forward call, the engine's
// threads started and joined included; the text is in memory, loaded before.
// A second figure is the cost of sharing a walk out to worker threads: a walk
// just long enough for them, over short lines without a match, where starting
// and joining the threads is most of the time (the median of 200).
//
// Where the one-thread time goes, timed in the same rounds (best of five):
// the walk alone (line_text and line_length of every line, no unit read),
// the case-sensitive engine called on every line from its end (its call and
// set-up, nothing scanned), the same engine on every whole line in a plain
// loop (the walk's search without its blocks and checks), every line's
// units read once (16 bytes at a time, nothing compared: the least any scan
// of the lines one by one can cost), the runs of lines the plain engines
// scan as one array each read once the same way (headers, sentinels and
// spare capacity included: the least their scan can cost), the same units
// in one contiguous block, and grep's bytes (the file's UTF-8) in one
// block. The last output line gives the times in seconds for scripts/bench:
//   times CS_1 CS_N IGNORE_CASE_1 IGNORE_CASE_N REGEX_1 REGEX_N SPACED_1
//         COMMON_1 WALK CALLS ENGINE UNITS RUNS UNITS_CONTIGUOUS
//         BYTES_CONTIGUOUS
// SPACED_1 is the word between two spaces, on one thread: a pattern whose
// first and last units stand at every seventh unit of the text. COMMON_1 is
// "int found", of small letters and a space only: each of its units is at
// every 7th to 30th unit of the text.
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
#include "editor/doc/line.h"
#include "editor/doc/line_arena.h"

#include <emmintrin.h>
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
const wchar_t kSpacedWord[] = L" Needle42 ";
const wchar_t kCommonWords[] = L"int found";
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

// Walks of each figure, taken in turn: each figure is the best of this many.
constexpr int kRounds = 5;

// Caps the threads of the walks that follow (the walk reads the variable at
// each long walk): 1 for the calling thread alone.
void cap_threads(int threads) {
  SetEnvironmentVariableW(L"LUMORA_SEARCH_THREADS", std::to_wstring(threads).c_str());
}

// One engine at one thread count: the best of its walks so far.
struct Figure {
  const char* name;
  lumora::Searchable* engine;  // not owned
  bool one_thread;
  double best = 1e9;
};

// One walk of each figure in turn, each kept if it is the best so far;
// false when a walk misses the match on the last line.
bool measure_round(const Document& doc, std::vector<Figure>& figures, int many) {
  for (Figure& f : figures) {
    cap_threads(f.one_thread ? 1 : many);
    const Walk walk = walk_forward(doc, *f.engine);
    if (walk.line + 2 < doc.line_count()) return false;  // the last line, or an empty one after it
    f.best = std::min(f.best, walk.seconds);
  }
  cap_threads(many);
  return true;
}

// What the parts below read, kept away from the optimizer.
volatile uint32_t g_sink;

// What the parts of the one-thread time read: the document, its units in
// one block, the file's bytes, and the case-sensitive engine.
// The runs of lines the plain engine scans as one array each: lines at
// rising addresses that begin in one region of the line arena, in the
// store's pieces.
struct Run {
  const wchar_t* units;
  size_t n;  // from the first line's units to the last one's last unit
};

std::vector<Run> runs_of(const Document& doc) {
  std::vector<Run> runs;
  for (uint32_t i = 0, count = doc.line_count(); i < count;) {
    uint32_t n = 0;
    const scrivel::doc::Line* const* lines = doc.lines_from(i, &n);
    for (uint32_t k = 0; k < n;) {
      uint32_t j = k + 1;
      while (
          j<n&& reinterpret_cast<uintptr_t>(lines[j])> reinterpret_cast<uintptr_t>(lines[j - 1]) &&
          scrivel::doc::in_one_line_region(lines[k], lines[j]))
        ++j;
      const wchar_t* end = lines[j - 1]->text() + lines[j - 1]->length();
      runs.push_back({lines[k]->text(), static_cast<size_t>(end - lines[k]->text())});
      k = j;
    }
    i += n;
  }
  return runs;
}

struct PartInputs {
  const Document& doc;
  const std::vector<Run>& runs;
  const std::vector<wchar_t>& units;
  const std::string& bytes;
  lumora::Searchable& engine;
};

// The walk alone: each line's units and length, as the walk asks for them,
// and nothing read from the units.
void walk_only(const PartInputs& in) {
  uint32_t sum = 0;
  for (uint32_t i = 0, n = in.doc.line_count(); i < n; ++i)
    sum += in.doc.line_length(i) +
           static_cast<uint32_t>(reinterpret_cast<uintptr_t>(in.doc.line_text(i)));
  g_sink = sum;
}

// The engine called on each line from the line's end, where no begin is
// left: the call and its set-up per line, no unit read.
void engine_calls_only(const PartInputs& in) {
  uint32_t found = 0;
  for (uint32_t i = 0, n = in.doc.line_count(); i < n; ++i) {
    const uint32_t length = in.doc.line_length(i);
    uint32_t begin = 0, end = 0;
    found +=
        in.engine.search(in.doc.line_text(i), length, length, &begin, &end) == SearchResult::found;
  }
  g_sink = found;
}

// The engine on each whole line, in a plain loop: the walk's search
// without its blocks, threads and checks.
void engine_every_line(const PartInputs& in) {
  uint32_t found = 0;
  for (uint32_t i = 0, n = in.doc.line_count(); i < n; ++i) {
    uint32_t begin = 0, end = 0;
    found += in.engine.search(in.doc.line_text(i), in.doc.line_length(i), 0, &begin, &end) ==
             SearchResult::found;
  }
  g_sink = found;
}

// Every unit of [t, t + n) read once, 16 bytes at a time from the aligned
// block that holds t (an aligned load stays inside the page of the units it
// holds), into acc. Nothing is compared: the least a scan of these units
// costs.
__attribute__((target("sse2"))) inline void or_units(const wchar_t* t, size_t n, __m128i& acc) {
  const char* p = reinterpret_cast<const char*>(reinterpret_cast<uintptr_t>(t) & ~uintptr_t{15});
  const char* end = reinterpret_cast<const char*>(t + n);
  for (; p < end; p += 16)
    acc = _mm_or_si128(acc, _mm_load_si128(reinterpret_cast<const __m128i*>(p)));
}

__attribute__((target("sse2"))) void every_unit_once(const PartInputs& in) {
  __m128i acc = _mm_setzero_si128();
  for (uint32_t i = 0, n = in.doc.line_count(); i < n; ++i)
    or_units(in.doc.line_text(i), in.doc.line_length(i), acc);
  g_sink = static_cast<uint32_t>(_mm_cvtsi128_si32(acc));
}

// The memory of every run read once, as the plain engine's scan reads it:
// the least that scan can cost, headers and sentinels included.
__attribute__((target("sse2"))) void runs_once(const PartInputs& in) {
  __m128i acc = _mm_setzero_si128();
  for (const Run& run : in.runs)
    or_units(run.units, run.n, acc);
  g_sink = static_cast<uint32_t>(_mm_cvtsi128_si32(acc));
}

__attribute__((target("sse2"))) void units_contiguous(const PartInputs& in) {
  __m128i acc = _mm_setzero_si128();
  or_units(in.units.data(), in.units.size(), acc);
  g_sink = static_cast<uint32_t>(_mm_cvtsi128_si32(acc));
}

__attribute__((target("sse2"))) void bytes_contiguous(const PartInputs& in) {
  // Half as many units as bytes: the same 16-byte loads over the UTF-8.
  __m128i acc = _mm_setzero_si128();
  or_units(reinterpret_cast<const wchar_t*>(in.bytes.data()), in.bytes.size() / 2, acc);
  g_sink = static_cast<uint32_t>(_mm_cvtsi128_si32(acc));
}

// Every line's units one after the other, without line ends: what one
// contiguous block of UTF-16 would hold.
std::vector<wchar_t> all_units(const Document& doc) {
  std::vector<wchar_t> units;
  for (uint32_t i = 0, n = doc.line_count(); i < n; ++i)
    units.insert(units.end(), doc.line_text(i), doc.line_text(i) + doc.line_length(i));
  return units;
}

// One part of the one-thread time: the best of its rounds so far.
struct Part {
  const char* name;
  void (*run)(const PartInputs&);
  double best = 1e9;
};

void measure_parts(const PartInputs& in, std::vector<Part>& parts) {
  for (Part& f : parts) {
    const double t0 = now_seconds();
    f.run(in);
    f.best = std::min(f.best, now_seconds() - t0);
  }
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
  const std::wstring name = argc > 2 ? argv[2] : temp_path(L"lumora-search-bench.c");

  Document doc;
  const std::string text = make_text(static_cast<size_t>(megabytes * 1048576), 20261223u);
  const size_t bytes = text.size();
  if (!load(doc, text, name)) {
    std::printf("cannot load the text\n");
    return 1;
  }
  const std::vector<wchar_t> units = all_units(doc);
  const int many = lumora::search_threads_for(doc.line_count());
  std::printf("search benchmark: %.1f MB, %u lines; the word on the last line only; %d threads\n",
              bytes / 1048576.0, doc.line_count(), many);

  auto case_sensitive = std::make_unique<lumora::NSearch<lumora::CaseSensitive>>(kWord);
  auto ignore_case = std::make_unique<lumora::NSearch<lumora::IgnoreCase>>(L"nEEDLE42");
  auto spaced = std::make_unique<lumora::NSearch<lumora::CaseSensitive>>(kSpacedWord);
  auto common = std::make_unique<lumora::NSearch<lumora::CaseSensitive>>(kCommonWords);
  lumora::RSearch regex(kRegex, true, true);
  if (!regex.compiled()) {
    std::printf("the expression does not compile: %s\n", regex.error_text());
    return 1;
  }
  std::vector<Figure> figures = {
      {"plain, case-sensitive", case_sensitive.get(), true},
      {"plain, case-sensitive", case_sensitive.get(), false},
      {"plain, ignoring case", ignore_case.get(), true},
      {"plain, ignoring case", ignore_case.get(), false},
      {"regular expression", &regex, true},
      {"regular expression", &regex, false},
      {"plain, between spaces", spaced.get(), true},
      {"plain, common letters", common.get(), true},
  };
  std::vector<Part> parts = {
      {"the walk alone", walk_only},
      {"the engine's calls alone", engine_calls_only},
      {"the engine on every line", engine_every_line},
      {"every unit read once", every_unit_once},
      {"every run read once", runs_once},
      {"the units contiguous", units_contiguous},
      {"grep's bytes contiguous", bytes_contiguous},
  };
  const std::vector<Run> runs = runs_of(doc);
  size_t run_units = 0;
  for (const Run& run : runs)
    run_units += run.n;
  std::printf(
      "runs of lines scanned as one array: %zu, %.0f lines each; %.2f units read per "
      "unit of text\n",
      runs.size(), static_cast<double>(doc.line_count()) / runs.size(),
      static_cast<double>(run_units) / units.size());
  const PartInputs inputs = {doc, runs, units, text, *case_sensitive};
  // With a caller that runs its peers between the rounds, each round waits
  // for its line on standard input, so that both meet the same machine.
  const bool interleaved = argc > 3 && std::wstring(argv[3]) == L"interleave";
  for (int round = 0; round < kRounds; ++round) {
    if (interleaved) {
      std::printf("round %d\n", round + 1);
      std::fflush(stdout);
      char go[16];
      if (!std::fgets(go, sizeof go, stdin)) return 1;
    }
    if (!measure_round(doc, figures, many)) {
      std::printf("a search did not find the last line's word\n");
      return 1;
    }
    measure_parts(inputs, parts);
  }
  const double mb = bytes / 1048576.0;
  for (const Figure& f : figures)
    std::printf("%-22s %d thread%-2s %.3f s (%.0f MB/s)\n", f.name, f.one_thread ? 1 : many,
                f.one_thread || many == 1 ? "" : "s", f.best, mb / f.best);
  std::printf("where one thread's time goes (best of %d):\n", kRounds);
  for (const Part& f : parts)
    std::printf("  %-26s %.4f s\n", f.name, f.best);
  const double shared = short_walk_microseconds(*case_sensitive);
  if (shared < 0) {
    std::printf("the short walk found a match\n");
    return 1;
  }
  std::printf("short shared walk      %.0f us (%u lines of one letter, %d threads, median of %d)\n",
              shared, kShortWalkLines, lumora::search_threads_for(kShortWalkLines - 4096),
              kShortWalkRuns);
  std::printf("times");
  for (const Figure& f : figures)
    std::printf(" %.4f", f.best);
  for (const Part& f : parts)
    std::printf(" %.4f", f.best);
  std::printf("\n");
  if (argc <= 2) DeleteFileW(name.c_str());
  return 0;
}
