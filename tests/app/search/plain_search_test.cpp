#include "app/search/plain_search.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>

namespace lumora {
namespace {

// A line as the document holds it: the units, then the sentinel U+007F.
struct TestLine {
  explicit TestLine(std::wstring s) : units(std::move(s)) { units.push_back(L'\x7F'); }
  const wchar_t* text() const { return units.data(); }
  uint32_t length() const { return static_cast<uint32_t>(units.size() - 1); }
  std::wstring units;
};

struct Hit {
  SearchResult result;
  uint32_t begin, end;
};

Hit run(Searchable& engine, const TestLine& line, uint32_t start) {
  Hit hit = {SearchResult::not_found, 0xFFFFFFFF, 0xFFFFFFFF};
  hit.result = engine.search(line.text(), line.length(), start, &hit.begin, &hit.end);
  return hit;
}

template <class Fold>
bool equal_at(const std::wstring& t, size_t b, const std::wstring& p) {
  for (size_t i = 0; i < p.size(); ++i)
    if (Fold::fold(t[b + i]) != Fold::fold(p[i])) return false;
  return true;
}

// The first match from `start`, trying every begin in turn; -1 for none.
template <class Fold>
long brute_forward(const std::wstring& t, const std::wstring& p, size_t start) {
  for (size_t b = start; b + p.size() <= t.size(); ++b)
    if (equal_at<Fold>(t, b, p)) return static_cast<long>(b);
  return -1;
}

template <class Fold>
long brute_backward(const std::wstring& t, const std::wstring& p, size_t start) {
  if (p.size() > t.size()) return -1;
  for (long b = static_cast<long>(std::min(start, t.size() - p.size())); b >= 0; --b)
    if (equal_at<Fold>(t, static_cast<size_t>(b), p)) return b;
  return -1;
}

// ASCII letters of both cases, non-ASCII capitals and their small letters
// (À à, Ä ä, Σ σ), U+007F and a surrogate pair.
const wchar_t kAlphabet[] = {L'a',    L'b',      L'A',      L'B',    L'z',     L'Z',
                             L'\xC0', L'\xE0',   L'\xC4',   L'\xE4', L'\x3A3', L'\x3C3',
                             L'\x7F', L'\xD83D', L'\xDE00', L' '};

std::wstring random_units(std::mt19937& rng, size_t n) {
  std::wstring s;
  for (size_t i = 0; i < n; ++i)
    s += kAlphabet[rng() % (sizeof(kAlphabet) / sizeof(kAlphabet[0]))];
  return s;
}

template <class Fold>
void check_against_brute_force(unsigned seed) {
  std::mt19937 rng(seed);
  for (int round = 0; round < 300; ++round) {
    const std::wstring text = random_units(rng, rng() % 40);
    std::wstring pattern;
    if (!text.empty() && rng() % 2) {
      // A piece of the text, so that matches are common.
      const size_t from = rng() % text.size();
      pattern = text.substr(from, 1 + rng() % 5);
    } else {
      pattern = random_units(rng, 1 + rng() % 3);
    }
    const TestLine line(text);
    NSearch<Fold> forward(pattern.c_str());
    NSearchRev<Fold> backward(pattern.c_str());
    for (uint32_t start = 0; start <= line.length(); ++start) {
      const long want_f = brute_forward<Fold>(text, pattern, start);
      const Hit f = run(forward, line, start);
      ASSERT_EQ(f.result, want_f < 0 ? SearchResult::not_found : SearchResult::found)
          << "forward, round " << round << " start " << start;
      if (want_f >= 0) {
        EXPECT_EQ(f.begin, static_cast<uint32_t>(want_f));
        EXPECT_EQ(f.end, want_f + pattern.size());
      }
      const long want_b = brute_backward<Fold>(text, pattern, start);
      const Hit b = run(backward, line, start);
      ASSERT_EQ(b.result, want_b < 0 ? SearchResult::not_found : SearchResult::found)
          << "backward, round " << round << " start " << start;
      if (want_b >= 0) {
        EXPECT_EQ(b.begin, static_cast<uint32_t>(want_b));
        EXPECT_EQ(b.end, want_b + pattern.size());
      }
    }
  }
}

TEST(PlainSearch, CaseSensitiveEnginesAgreeWithBruteForceFromEveryColumn) {
  check_against_brute_force<CaseSensitive>(11);
}

TEST(PlainSearch, IgnoreCaseEnginesAgreeWithBruteForceFromEveryColumn) {
  check_against_brute_force<IgnoreCase>(12);
}

TEST(PlainSearch, IgnoreCaseFoldsOnlyAsciiLetters) {
  struct Case {
    const wchar_t* pattern;
    const wchar_t* text;
    bool ignore_case_finds;
    bool case_sensitive_finds;
  };
  const Case cases[] = {
      {L"AB", L"xxab", true, false},      {L"AB", L"xaBx", true, false},
      {L"ab", L"AB", true, false},        {L"\xC0", L"\xE0", false, false},
      {L"\x3A3", L"\x3C3", false, false}, {L"\xC4x", L"\xC4X", true, false},
      {L"[", L"{", false, false},         {L"@", L"`", false, false},
  };
  // Each text alone, and inside a long line, where the engines scan eight
  // begins at a time.
  const std::wstring padding(12, L'-');
  for (const Case& c : cases) {
    for (const std::wstring& text : {std::wstring(c.text), padding + c.text + padding}) {
      const TestLine line(text);
      NSearch<IgnoreCase> fi(c.pattern);
      NSearchRev<IgnoreCase> bi(c.pattern);
      NSearch<CaseSensitive> fs(c.pattern);
      NSearchRev<CaseSensitive> bs(c.pattern);
      const SearchResult want_i =
          c.ignore_case_finds ? SearchResult::found : SearchResult::not_found;
      const SearchResult want_s =
          c.case_sensitive_finds ? SearchResult::found : SearchResult::not_found;
      EXPECT_EQ(run(fi, line, 0).result, want_i) << c.pattern << " in " << text;
      EXPECT_EQ(run(bi, line, line.length()).result, want_i) << c.pattern << " in " << text;
      EXPECT_EQ(run(fs, line, 0).result, want_s) << c.pattern << " in " << text;
      EXPECT_EQ(run(bs, line, line.length()).result, want_s) << c.pattern << " in " << text;
    }
  }
}

TEST(PlainSearch, NeverMatchesTheSentinel) {
  // The line "ab" is followed by its sentinel U+007F; "b\x7F" is not in it.
  const TestLine line(L"ab");
  NSearch<CaseSensitive> forward(L"b\x7F");
  NSearchRev<CaseSensitive> backward(L"b\x7F");
  EXPECT_EQ(run(forward, line, 0).result, SearchResult::not_found);
  EXPECT_EQ(run(backward, line, 2).result, SearchResult::not_found);
  // A real U+007F inside the text is found.
  const TestLine with_del(
      L"ab\x7F"
      L"c");
  const Hit hit = run(forward, with_del, 0);
  EXPECT_EQ(hit.result, SearchResult::found);
  EXPECT_EQ(hit.begin, 1u);
  EXPECT_EQ(hit.end, 3u);
}

TEST(PlainSearch, PatternLongerThanTheRestFails) {
  const TestLine line(L"abcabc");
  NSearch<CaseSensitive> engine(L"abc");
  EXPECT_EQ(run(engine, line, 3).result, SearchResult::found);
  EXPECT_EQ(run(engine, line, 4).result, SearchResult::not_found);
  EXPECT_EQ(run(engine, line, 7).result, SearchResult::not_found);  // beyond the line
}

TEST(PlainSearch, BackwardFindsAMatchBeginningAtTheStartButNotAfterIt) {
  const TestLine line(L"xxabxxab");
  NSearchRev<CaseSensitive> engine(L"ab");
  Hit hit = run(engine, line, 6);
  EXPECT_EQ(hit.result, SearchResult::found);
  EXPECT_EQ(hit.begin, 6u);
  hit = run(engine, line, 5);
  EXPECT_EQ(hit.result, SearchResult::found);
  EXPECT_EQ(hit.begin, 2u);
  EXPECT_EQ(run(engine, line, 1).result, SearchResult::not_found);
}

// Lines of every length around the scans' blocks of eight and sixteen
// begins (and the last block moved back over the ones before), with a
// candidate whose first and last units match at every other begin, and the
// one match, holding a surrogate pair, at each begin in turn: every engine
// finds it there, and nothing on the same line without it.
TEST(PlainSearch, FindsTheOnlyMatchAtEveryBeginOfLinesAroundTheBlockSizes) {
  const std::wstring match = L"A\xD83D\xDE00z";
  const std::wstring typed_other_case = L"a\xD83D\xDE00Z";
  NSearch<CaseSensitive> fs(match.c_str());
  NSearchRev<CaseSensitive> bs(match.c_str());
  NSearch<IgnoreCase> fi(typed_other_case.c_str());
  NSearchRev<IgnoreCase> bi(typed_other_case.c_str());
  for (uint32_t n = 4; n <= 48; ++n) {
    std::wstring decoys;
    for (uint32_t i = 0; i < n; ++i)
      decoys += i % 2 ? L'z' : L'A';
    const TestLine none(decoys);
    for (Searchable* engine : {static_cast<Searchable*>(&fs), static_cast<Searchable*>(&fi)})
      EXPECT_EQ(run(*engine, none, 0).result, SearchResult::not_found) << "length " << n;
    for (Searchable* engine : {static_cast<Searchable*>(&bs), static_cast<Searchable*>(&bi)})
      EXPECT_EQ(run(*engine, none, n).result, SearchResult::not_found) << "length " << n;
    for (uint32_t b = 0; b + 4 <= n; ++b) {
      std::wstring text = decoys;
      text.replace(b, 4, match);
      const TestLine line(text);
      const Hit hits[] = {run(fs, line, 0), run(fi, line, 0), run(bs, line, n), run(bi, line, n)};
      for (const Hit& hit : hits) {
        ASSERT_EQ(hit.result, SearchResult::found) << "length " << n << " begin " << b;
        EXPECT_EQ(hit.begin, b) << "length " << n;
        EXPECT_EQ(hit.end, b + 4) << "length " << n;
      }
    }
  }
}

TEST(PlainSearch, EngineIsReusedAcrossLines) {
  NSearch<IgnoreCase> engine(L"Needle");
  const TestLine first(L"no match here");
  const TestLine second(L"a needle, a NEEDLE");
  EXPECT_EQ(run(engine, first, 0).result, SearchResult::not_found);
  Hit hit = run(engine, second, 0);
  EXPECT_EQ(hit.begin, 2u);
  hit = run(engine, second, 3);
  EXPECT_EQ(hit.begin, 12u);
  EXPECT_EQ(hit.end, 18u);
}

}  // namespace
}  // namespace lumora
