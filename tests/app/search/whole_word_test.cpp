// Whole-word matches: the word edges of a line (a table: line ends,
// underscores, digits, symbols, spaces, accented Latin letters, Japanese,
// surrogate pairs) and the
// engine that passes over matches inside a word, forward and backward,
// plain and regular expression, and in a copy for another thread.
#include "app/search/plain_search.h"
#include "app/search/regex_search.h"
#include "app/search/whole_word_search.h"
#include "app/search/word_edges.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace lumora {
namespace {

// U+1F600 as its two units.
#define PAIR L"\xD83D\xDE00"

// The range is half-open and counted in UTF-16 units: in "a count b" the word takes units 2 to 6,
// so the row gives 2 and 7.
struct EdgeCase {
  const char* name;
  const wchar_t* line;
  uint32_t begin, end;
  bool whole;
};

// clang-format off
const EdgeCase kEdgeCases[] = {
    {"the whole line", L"count", 0, 5, true},
    {"at the line start, a letter after", L"counter", 0, 5, false},
    {"at the line end, a letter before", L"recount", 2, 7, false},
    {"between spaces", L"a count b", 2, 7, true},
    {"before a symbol", L"count++", 0, 5, true},
    {"after a symbol", L"(count)", 1, 6, true},
    {"an underscore joins", L"count_of", 0, 5, false},
    {"an underscore before joins", L"_count", 1, 6, false},
    {"a digit joins", L"count2", 0, 5, false},
    {"a digit before joins", L"2count", 1, 6, false},
    {"an accented letter after joins", L"caf\u00E9", 0, 3, false},
    {"an accented letter before joins", L"\u00E9cole", 1, 5, false},
    {"an accented word whole", L"un caf\u00E9 noir", 3, 7, true},
    {"Vietnamese letters join", L"Vi\u1EC7t", 0, 2, false},
    {"a combining accent joins", L"cafe\u0301", 0, 4, false},
    {"a combining accent joins Cyrillic", L"\u041C\u0430\u0301", 0, 2, false},
    {"a multiplication sign is no letter", L"3\u00D74", 0, 1, true},
    {"letters and a kanji are two runs", L"count\u6570", 0, 5, true},
    {"an accented letter and a kanji are two runs", L"\u00E9\u6570", 0, 1, true},
    {"kanji inside a kanji run", L"\u6771\u4EAC\u90FD", 0, 2, false},
    {"a kanji run alone", L"\u6771\u4EAC \u90FD", 0, 2, true},
    {"U+3000 ends a kanji run", L"\u6771\u4EAC\u3000\u90FD", 0, 2, true},
    {"kana after ASCII", L"abc\u3042", 0, 3, true},
    {"half of a surrogate pair", PAIR, 0, 1, false},
    {"a pair after a kanji", L"\u6771" PAIR, 0, 1, false},
    {"a pair alone", L"a" PAIR L" ", 1, 3, true},
    {"a tab is no word", L"\tcount\t", 1, 6, true},
    {"empty at a word edge", L"a b", 1, 1, true},
    {"empty inside a word", L"ab", 1, 1, false},
};
// clang-format on

TEST(WordEdges, EachCaseIsWholeOrNot) {
  for (const EdgeCase& c : kEdgeCases) {
    // The trace names the row in a failure message, and since the check is an EXPECT, the rows
    // after a failing one still run.
    SCOPED_TRACE(c.name);
    // Each line is followed by a unit 0x7F that the length n leaves out: for "count" n is 5 and
    // line[5] is 0x7F. A range that ends at n thus still has a readable unit behind it.
    const std::wstring line = std::wstring(c.line) + L'\x7F';
    const uint32_t n = static_cast<uint32_t>(line.size() - 1);
    EXPECT_EQ(is_whole_word(line.c_str(), n, c.begin, c.end), c.whole);
  }
}

// The positions start as 0xFFFF, which lies beyond the lines searched here, so a position that the
// engine did not write cannot pass for a hit.
struct Hit {
  SearchResult result = SearchResult::not_found;
  uint32_t begin = 0xFFFF, end = 0xFFFF;
};

// Searches one line once, from start, with the 0x7F unit behind the text but outside the length.
// The result holds offsets only, so it stays valid after the local line is gone.
Hit run(Searchable& engine, const std::wstring& units, uint32_t start) {
  const std::wstring line = units + L'\x7F';
  Hit hit;
  hit.result =
      engine.search(line.c_str(), static_cast<uint32_t>(units.size()), start, &hit.begin, &hit.end);
  return hit;
}

// Takes over the inner engine. The flag has to agree with that engine's own direction: the tests
// pass true with NSearch and false with NSearchRev.
std::unique_ptr<Searchable> whole(std::unique_ptr<Searchable> inner, bool forward) {
  return std::make_unique<WholeWordSearch>(std::move(inner), forward);
}

TEST(WholeWordSearch, ForwardPassesOverMatchesInsideWords) {
  // The text occurs at 0, 10, 16 and 23. The first three touch a letter or an underscore, while
  // the one at 23 has a space before it and a full stop after it. From 24 on there is no
  // occurrence left.
  auto engine = whole(std::make_unique<NSearch<CaseSensitive>>(L"count"), true);
  const std::wstring line = L"counter recount count_ count.";
  const Hit hit = run(*engine, line, 0);
  ASSERT_EQ(hit.result, SearchResult::found);
  EXPECT_EQ(hit.begin, 23u);
  EXPECT_EQ(hit.end, 28u);
  EXPECT_EQ(run(*engine, line, 24).result, SearchResult::not_found);
}

TEST(WholeWordSearch, BackwardPassesOverMatchesInsideWords) {
  // Going back from the line's end at 22, the occurrences come at 17, 7 and 0. Only the last is
  // whole, and its capital C is why the engine ignores case.
  auto engine = whole(std::make_unique<NSearchRev<IgnoreCase>>(L"count"), false);
  const std::wstring line = L"Count, counter recount";
  const Hit hit = run(*engine, line, static_cast<uint32_t>(line.size()));
  ASSERT_EQ(hit.result, SearchResult::found);
  EXPECT_EQ(hit.begin, 0u);
  EXPECT_EQ(hit.end, 5u);
}

TEST(WholeWordSearch, RegularExpressionKeepsTheGroupsOfTheWholeMatch) {
  auto regex = std::make_unique<RSearch>(L"co(un)t", true, true);
  // The pointer is taken before the move, because region() is read through it later. It stays
  // valid while the wrapper owns the engine.
  RSearch* inner = regex.get();
  auto engine = whole(std::move(regex), true);
  const Hit hit = run(*engine, L"counts count", 0);
  ASSERT_EQ(hit.result, SearchResult::found);
  EXPECT_EQ(hit.begin, 7u);
  // The groups are those of the match returned, not of the one passed over.
  EXPECT_EQ(inner->region()->beg[1], 2 * 9);
}

TEST(WholeWordSearch, JapaneseWordsAreTheKanjiRuns) {
  // In the first line a third kanji follows the two searched for, so they are only part of a run.
  // In the second, the later pair starts at 7 directly after "abc", where the change of script is
  // an edge.
  auto engine = whole(std::make_unique<NSearch<CaseSensitive>>(L"\u6771\u4EAC"), true);
  EXPECT_EQ(run(*engine, L"\u6771\u4EAC\u90FD", 0).result, SearchResult::not_found);
  const Hit hit = run(*engine, L"\u6771\u4EAC\u90FD abc\u6771\u4EAC", 0);
  ASSERT_EQ(hit.result, SearchResult::found);
  EXPECT_EQ(hit.begin, 7u);
}

TEST(WholeWordSearch, TheCopyForAnotherThreadChecksWordsToo) {
  auto engine = whole(std::make_unique<NSearch<CaseSensitive>>(L"ab"), true);
  // A copy of the inner engine alone would report "ab" at 0 in "abc", so finding nothing there
  // shows that the copy kept the word check.
  std::unique_ptr<Searchable> copy = engine->clone();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(run(*copy, L"abc", 0).result, SearchResult::not_found);
  EXPECT_EQ(run(*copy, L"abc ab", 0).begin, 4u);
}

// An engine that finds "ab" at 0 (inside a word) and then gives up, as the
// library does on its backtracking limit.
class GivesUpAfterOne final : public Searchable {
 public:
  SearchResult search(const wchar_t*, uint32_t, uint32_t start, uint32_t* begin,
                      uint32_t* end) override {
    // The wrapper passes over the match at 0 in "abc", as the c joins it, and searches again from
    // a later start. That second call fails, and the failure must not turn into not_found.
    if (start > 0) return SearchResult::failed;
    *begin = 0;
    *end = 2;
    return SearchResult::found;
  }
  std::unique_ptr<Searchable> clone() const override { return nullptr; }
};

TEST(WholeWordSearch, AFailureOfTheEngineIsPassedOnAndNoCopyIsNone) {
  WholeWordSearch engine(std::make_unique<GivesUpAfterOne>(), true);
  EXPECT_EQ(run(engine, L"abc", 0).result, SearchResult::failed);
  // The inner engine returns no copy of itself, so the wrapper has to return null too, not a
  // wrapper around nothing.
  EXPECT_EQ(engine.clone(), nullptr);
}

}  // namespace
}  // namespace lumora
