// The document walk against a plain loop over the lines, on documents long
// enough that the walk is shared out to worker threads, and with an engine
// that fails on chosen lines, to show that the nearest event decides.
#include "app/search/document_search.h"
#include "app/search/plain_search.h"
#include "app/search/regex_search.h"
#include "editor/doc/commands.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using lumora::LineMatch;
using lumora::Searchable;
using lumora::SearchResult;
using scrivel::DPos;
using scrivel::doc::Document;

constexpr uint32_t kLines = 100000;  // far above the size where threads start

// kLines lines "line N filler", with "Needle" placed on the given lines.
void fill(Document& doc, const std::set<uint32_t>& needles) {
  std::wstring text;
  for (uint32_t i = 0; i < kLines; ++i) {
    text += L"line " + std::to_wstring(i) + L" filler";
    if (needles.count(i)) text += L" Needle" + std::to_wstring(i);
    if (i + 1 < kLines) text += L"\r\n";
  }
  doc.execute(scrivel::doc::Insert(DPos(0, 0), text.data(), static_cast<uint32_t>(text.size())));
}

// The walk written out one line at a time.
SearchResult plain_loop(const Document& doc, Searchable& engine, bool forward, uint32_t line,
                        uint32_t column, LineMatch* m) {
  for (int64_t i = line; i >= 0 && i < doc.line_count(); i += forward ? 1 : -1) {
    const uint32_t n = doc.line_length(static_cast<uint32_t>(i));
    const uint32_t start = static_cast<uint32_t>(i) == line ? column : (forward ? 0 : n);
    uint32_t b = 0, e = 0;
    const SearchResult r = engine.search(doc.line_text(static_cast<uint32_t>(i)), n, start, &b, &e);
    if (r == SearchResult::found) *m = {static_cast<uint32_t>(i), b, e};
    if (r != SearchResult::not_found) return r;
  }
  return SearchResult::not_found;
}

TEST(DocumentSearch, LongDocumentsUseThreadsAndShortOnesDoNot) {
  EXPECT_EQ(1, lumora::search_threads_for(100));
  SYSTEM_INFO info;
  GetSystemInfo(&info);
  if (info.dwNumberOfProcessors < 2) GTEST_SKIP() << "one processor: no threads to share with";
  EXPECT_GT(lumora::search_threads_for(kLines), 1);
}

TEST(DocumentSearch, AgreesWithTheLoopWherEverTheMatchesLie) {
  // Lines at the start, on block edges (blocks of 4096 lines), in the
  // middle, at the end, and none at all.
  const std::set<uint32_t> placements[] = {
      {}, {0}, {1}, {4095}, {4096}, {4097, 90000}, {50000}, {8191, 8192, 70000}, {kLines - 1},
  };
  const uint32_t starts[] = {0, 1, 4096, 50000, kLines - 1};
  for (const auto& needles : placements) {
    Document doc;
    fill(doc, needles);
    lumora::NSearch<lumora::CaseSensitive> fwd(L"Needle");
    lumora::NSearchRev<lumora::IgnoreCase> back(L"nEEDLE");
    lumora::RSearch rfwd(L"Need(l)e\\d+", true, true);
    lumora::RSearch rback(L"Need(l)e\\d+", true, false);
    struct {
      Searchable* engine;
      bool forward;
    } engines[] = {{&fwd, true}, {&back, false}, {&rfwd, true}, {&rback, false}};
    for (uint32_t start : starts) {
      for (const auto& e : engines) {
        const uint32_t column = e.forward ? 3 : doc.line_length(start);
        LineMatch want, got;
        const SearchResult expected = plain_loop(doc, *e.engine, e.forward, start, column, &want);
        const SearchResult actual =
            e.forward ? lumora::search_document_forward(doc, *e.engine, start, column, &got)
                      : lumora::search_document_backward(doc, *e.engine, start, column, &got);
        SCOPED_TRACE(testing::Message() << "start " << start << " forward " << e.forward
                                        << " needles " << needles.size());
        ASSERT_EQ(expected, actual);
        if (actual == SearchResult::found) {
          EXPECT_EQ(want.line, got.line);
          EXPECT_EQ(want.begin, got.begin);
          EXPECT_EQ(want.end, got.end);
        }
      }
    }
    // The regular expression's groups describe the match found, as after a
    // walk on one thread.
    LineMatch m;
    if (!needles.empty() &&
        lumora::search_document_forward(doc, rfwd, 0, 0, &m) == SearchResult::found) {
      EXPECT_EQ(m.line, *needles.begin());
      EXPECT_EQ(2 * (m.begin + 4), rfwd.region()->beg[1]);
    }
  }
}

// A walk over part of the lines sees a match on its bound line and none
// beyond it, on one thread and shared out alike.
TEST(DocumentSearch, BoundedWalksEndAtTheirBoundLine) {
  Document doc;
  fill(doc, {10, 50000, 90000});
  lumora::NSearch<lumora::CaseSensitive> fwd(L"Needle");
  lumora::NSearchRev<lumora::CaseSensitive> back(L"Needle");
  const struct {
    uint32_t from, bound;
    bool forward, found;
  } cases[] = {
      {11, 49999, true, false},
      {11, 50000, true, true},
      {0, 9, true, false},
      {20, 20, true, false},
      {89999, 50001, false, false},
      {89999, 50000, false, true},
      {kLines - 1, 90001, false, false},
      {9, 9, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " to " << c.bound);
    LineMatch m;
    const SearchResult r = c.forward
                               ? lumora::search_lines_forward(doc, fwd, c.from, 0, c.bound, &m)
                               : lumora::search_lines_backward(
                                     doc, back, c.from, doc.line_length(c.from), c.bound, &m);
    EXPECT_EQ(r, c.found ? SearchResult::found : SearchResult::not_found);
    if (c.found) {
      EXPECT_EQ(m.line, c.bound);
    }
  }
}

// Matches on `match_line` and fails on `fail_line`, whatever the text. With
// a budget, only that many copies can be made (shared by the copies), as
// when memory runs out.
class Scripted final : public Searchable {
 public:
  Scripted(const Document& doc, uint32_t match_line, uint32_t fail_line, int* copies_left = nullptr)
      : doc_(doc), match_(match_line), fail_(fail_line), copies_left_(copies_left) {}
  SearchResult search(const wchar_t* text, uint32_t, uint32_t, uint32_t* b, uint32_t* e) override {
    const uint32_t line = line_of(text);
    if (line == fail_) return SearchResult::failed;
    if (line != match_) return SearchResult::not_found;
    *b = *e = 0;
    return SearchResult::found;
  }
  std::unique_ptr<Searchable> clone() const override {
    if (copies_left_ && (*copies_left_)-- <= 0) return nullptr;
    return std::make_unique<Scripted>(doc_, match_, fail_, copies_left_);
  }

 private:
  uint32_t line_of(const wchar_t* text) const {
    // "line N ..." names its own index.
    return static_cast<uint32_t>(std::wcstoul(text + 5, nullptr, 10));
  }
  const Document& doc_;
  uint32_t match_, fail_;
  int* copies_left_;  // not owned; null: no limit. Copies are made on one thread.
};

TEST(DocumentSearch, TheNearestOfAMatchAndAFailureDecides) {
  Document doc;
  fill(doc, {});
  struct Case {
    uint32_t match, fail;
    bool forward;
    SearchResult expected;
  } cases[] = {
      {60000, 30000, true, SearchResult::failed},   // the failure comes first
      {30000, 60000, true, SearchResult::found},    // the match comes first
      {60000, 30000, false, SearchResult::found},   // backward from the end
      {30000, 60000, false, SearchResult::failed},  //
      {kLines, 99999, true, SearchResult::failed},  // only a failure, on the last line
  };
  for (const Case& c : cases) {
    Scripted engine(doc, c.match, c.fail);
    LineMatch m;
    const SearchResult r = c.forward
                               ? lumora::search_document_forward(doc, engine, 0, 0, &m)
                               : lumora::search_document_backward(doc, engine, kLines - 1, 0, &m);
    EXPECT_EQ(c.expected, r) << c.match << " " << c.fail << " " << c.forward;
    if (r == SearchResult::found) {
      EXPECT_EQ(c.match, m.line);
    }
  }
}

TEST(DocumentSearch, CopiesThatCannotBeMadeLeaveTheWalkToFewerThreads) {
  Document doc;
  fill(doc, {});
  const int threads = lumora::search_threads_for(kLines);
  struct Case {
    uint32_t match, fail;
    bool forward;
    SearchResult expected;
  } cases[] = {
      {70000, kLines, true, SearchResult::found},   // a match far from the start
      {30000, 40000, false, SearchResult::failed},  // backward, the failure nearer
  };
  for (int budget : {0, 1, 3}) {
    for (const Case& c : cases) {
      int copies_left = budget;
      Scripted engine(doc, c.match, c.fail, &copies_left);
      LineMatch m;
      const SearchResult r = c.forward
                                 ? lumora::search_document_forward(doc, engine, 0, 0, &m)
                                 : lumora::search_document_backward(doc, engine, kLines - 1, 0, &m);
      EXPECT_EQ(c.expected, r) << "budget " << budget << " forward " << c.forward;
      if (r == SearchResult::found) {
        EXPECT_EQ(c.match, m.line);
      }
      // Every copy the budget allowed was asked for when there were threads
      // enough to use them, and one more that failed.
      if (threads > budget + 1) {
        EXPECT_LT(copies_left, 0) << "budget " << budget;
      }
    }
  }
}

TEST(DocumentSearch, StartsBeyondTheDocumentAreSafe) {
  Document doc;
  fill(doc, {kLines - 1});
  lumora::NSearch<lumora::CaseSensitive> fwd(L"Needle");
  lumora::NSearchRev<lumora::CaseSensitive> back(L"Needle");
  LineMatch m;
  EXPECT_EQ(SearchResult::not_found, lumora::search_document_forward(doc, fwd, kLines, 0, &m));
  // Backward from past the end starts at the end of the last line.
  ASSERT_EQ(SearchResult::found, lumora::search_document_backward(doc, back, kLines + 5, 0, &m));
  EXPECT_EQ(kLines - 1, m.line);
}

// A walk told to a progress observer that stops it after `stop_after`
// reports (0: never): stopped, though a match lies at the far end, on one
// thread and shared out, forward and backward; not stopped, it finds that
// match. The lines told rise and never pass the walk.
TEST(DocumentSearch, AProgressThatAsksToStopEndsTheWalk) {
  struct Progress : zevo::ProgressObserver {
    int stop_after = 0;
    std::vector<uint64_t> told;
    void advanced(uint64_t done) override { told.push_back(done); }
    bool stop_requested() const override {
      return stop_after > 0 && static_cast<int>(told.size()) >= stop_after;
    }
  };
  Document ahead, behind;  // the needle on the last line, on the first
  fill(ahead, {kLines - 1});
  fill(behind, {0});
  for (const wchar_t* threads : {L"1", L"8"}) {
    SetEnvironmentVariableW(L"LUMORA_SEARCH_THREADS", threads);
    for (const bool forward : {true, false}) {
      // Shared out, the calling thread tells before each block it takes, and
      // the others may take all but its first: only the first report is sure.
      const std::vector<int> stops =
          threads[0] == L'1' ? std::vector<int>{1, 3, 0} : std::vector<int>{1, 0};
      for (const int stop_after : stops) {
        lumora::NSearch<lumora::CaseSensitive> fwd(L"Needle");
        lumora::NSearchRev<lumora::CaseSensitive> back(L"Needle");
        Progress progress;
        progress.stop_after = stop_after;
        LineMatch m;
        const SearchResult r =
            forward ? lumora::search_document_forward(ahead, fwd, 0, 0, &m, &progress)
                    : lumora::search_document_backward(behind, back, kLines - 1, 0, &m, &progress);
        const std::string where = "threads " + std::to_string(threads[0] - L'0') + " forward " +
                                  std::to_string(forward) + " stop after " +
                                  std::to_string(stop_after);
        if (stop_after > 0) {
          EXPECT_EQ(SearchResult::stopped, r) << where;
          EXPECT_EQ(static_cast<size_t>(stop_after), progress.told.size()) << where;
        } else {
          ASSERT_EQ(SearchResult::found, r) << where;
          EXPECT_EQ(forward ? kLines - 1 : 0u, m.line) << where;
          EXPECT_FALSE(progress.told.empty()) << where;
        }
        for (size_t k = 1; k < progress.told.size(); ++k)
          EXPECT_LE(progress.told[k - 1], progress.told[k]) << where;
        if (!progress.told.empty()) {
          EXPECT_LE(progress.told.back(), kLines) << where;
        }
      }
    }
  }
  SetEnvironmentVariableW(L"LUMORA_SEARCH_THREADS", nullptr);
}

}  // namespace
