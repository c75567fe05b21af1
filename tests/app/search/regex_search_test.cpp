#include "app/search/regex_search.h"

#include <gtest/gtest.h>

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

constexpr long kNone = -1;

struct RegexCase {
  const wchar_t* pattern;
  bool case_sensitive;
  bool forward;
  const wchar_t* text;
  uint32_t start;
  long begin, end;                // kNone: not found
  long group1_begin, group1_end;  // in units; kNone: no group 1 or it did not take part
};

const RegexCase kCases[] = {
    // Groups.
    {L"(b+)c", true, true, L"abbbc", 0, 1, 5, 1, 4},
    {L"x(y)?z", true, true, L"--xz", 0, 2, 4, kNone, kNone},
    {L"(\\d+)-(\\d+)", true, true, L"tel 12-345", 0, 4, 10, 4, 6},
    // Anchors at the line's ends, never across the sentinel.
    {L"^ab", true, true, L"abab", 0, 0, 2, kNone, kNone},
    {L"^ab", true, true, L"abab", 1, kNone, kNone, kNone, kNone},
    {L"ab$", true, true, L"abab", 0, 2, 4, kNone, kNone},
    {L"b\x7F", true, true, L"ab", 0, kNone, kNone, kNone, kNone},
    {L"b.", true, true, L"ab", 0, kNone, kNone, kNone, kNone},
    {L"^$", true, true, L"", 0, 0, 0, kNone, kNone},
    // Case folding with the ignore-case option, also beyond ASCII.
    {L"hello", false, true, L"say HeLLo", 0, 4, 9, kNone, kNone},
    {L"hello", true, true, L"say HeLLo", 0, kNone, kNone, kNone, kNone},
    {L"\x3C3", false, true, L"\x3A3", 0, 0, 1, kNone, kNone},
    // Empty matches.
    {L"x*", true, true, L"abc", 1, 1, 1, kNone, kNone},
    {L"$", true, true, L"abc", 0, 3, 3, kNone, kNone},
    {L"\\b", true, true, L"  word", 0, 2, 2, kNone, kNone},
    // Surrogate pairs are one character of the expression.
    {L"a.b", true, true,
     L"a\xD83D\xDE00"
     L"b",
     0, 0, 4, kNone, kNone},
    // Backward: the match beginning at or before the start nearest to it.
    {L"ab", true, false, L"ab-ab-ab", 5, 3, 5, kNone, kNone},
    {L"ab", true, false, L"ab-ab-ab", 7, 6, 8, kNone, kNone},
    {L"x*", true, false, L"abc", 2, 2, 2, kNone, kNone},
    {L"ab", true, false, L"ab-ab-ab", 2, 0, 2, kNone, kNone},
    {L"c", true, false, L"abc", 1, kNone, kNone, kNone, kNone},
    {L"(a)(b)?", false, false, L"xAxAB", 5, 3, 5, 3, 4},
    {L"^", true, false, L"abc", 3, 0, 0, kNone, kNone},
};

TEST(RegexSearch, TableOfCases) {
  for (const RegexCase& c : kCases) {
    SCOPED_TRACE(testing::Message() << "pattern " << c.pattern << " text " << c.text << " from "
                                    << c.start << (c.forward ? " forward" : " backward"));
    RSearch engine(c.pattern, c.case_sensitive, c.forward);
    ASSERT_TRUE(engine.compiled()) << engine.error_text();
    const TestLine line(c.text);
    uint32_t begin = 0xFFFFFFFF, end = 0xFFFFFFFF;
    const SearchResult r = engine.search(line.text(), line.length(), c.start, &begin, &end);
    if (c.begin == kNone) {
      EXPECT_EQ(r, SearchResult::not_found);
      continue;
    }
    ASSERT_EQ(r, SearchResult::found);
    EXPECT_EQ(begin, static_cast<uint32_t>(c.begin));
    EXPECT_EQ(end, static_cast<uint32_t>(c.end));
    const OnigRegion* region = engine.region();
    EXPECT_EQ(region->beg[0], 2 * c.begin);
    if (c.group1_begin != kNone) {
      ASSERT_GE(engine.group_count(), 1);
      EXPECT_EQ(region->beg[1], 2 * c.group1_begin);
      EXPECT_EQ(region->end[1], 2 * c.group1_end);
    } else if (engine.group_count() >= 1) {
      EXPECT_EQ(region->beg[1], ONIG_REGION_NOTPOS);
    }
  }
}

TEST(RegexSearch, RegionHoldsOnlyTheLastMatch) {
  RSearch engine(L"(a)|(b)", true, true);
  const TestLine line(L"ab");
  uint32_t begin, end;
  ASSERT_EQ(engine.search(line.text(), line.length(), 0, &begin, &end), SearchResult::found);
  EXPECT_EQ(engine.region()->beg[1], 0);
  ASSERT_EQ(engine.search(line.text(), line.length(), 1, &begin, &end), SearchResult::found);
  EXPECT_EQ(engine.region()->beg[1], ONIG_REGION_NOTPOS);
  EXPECT_EQ(engine.region()->beg[2], 2);
}

TEST(RegexSearch, InvalidPatternsGiveAClearErrorAndNeverMatch) {
  const wchar_t* bad[] = {L"(ab", L"[a-", L"a)", L"ab\\", L"*a", L"(?<n>a)\\k<m>"};
  const TestLine line(L"ab (ab [a- a) ab\\ *a");
  for (const wchar_t* pattern : bad) {
    RSearch engine(pattern, true, true);
    EXPECT_FALSE(engine.compiled()) << pattern;
    EXPECT_LT(engine.error(), 0) << pattern;
    EXPECT_NE(engine.error_text()[0], '\0') << pattern;
    uint32_t begin = 7, end = 7;
    EXPECT_EQ(engine.search(line.text(), line.length(), 0, &begin, &end), SearchResult::not_found);
    EXPECT_EQ(begin, 7u);  // the outputs are left as they were
    EXPECT_FALSE(matches_whole(pattern, L"ab", false)) << pattern;
  }
}

// The library's backtracking limit, lowered for one test and restored.
class RetryLimit {
 public:
  explicit RetryLimit(unsigned long n) : saved_(onig_get_retry_limit_in_match()) {
    onig_set_retry_limit_in_match(n);
  }
  ~RetryLimit() { onig_set_retry_limit_in_match(saved_); }

 private:
  unsigned long saved_;
};

// A search the library gives up on is `failed`, not `not_found`: a caller
// walking the document (a replace-all) must not take it for the end of the
// matches.
TEST(RegexSearch, SearchTheLibraryGivesUpOnIsReportedAsFailed) {
  RSearch engine(L"(a|aa)+(?=b)c", true, true);
  ASSERT_TRUE(engine.compiled()) << engine.error_text();
  const TestLine line(std::wstring(40, L'a') + L"c");
  uint32_t begin = 0, end = 0;
  {
    RetryLimit limit(1000);
    EXPECT_EQ(engine.search(line.text(), line.length(), 0, &begin, &end), SearchResult::failed);
  }
  // With the library's own limit, a short line is searched to the end.
  const TestLine short_line(L"aaac");
  EXPECT_EQ(engine.search(short_line.text(), short_line.length(), 0, &begin, &end),
            SearchResult::not_found);
}

// The end anchor and the group offsets hold on a line of four million units.
TEST(RegexSearch, SearchesALongLine) {
  std::wstring units(1 << 22, L'x');
  units += L"END";
  const TestLine line(units);
  RSearch engine(L"E(N)D$", true, true);
  uint32_t begin = 0, end = 0;
  ASSERT_EQ(engine.search(line.text(), line.length(), 0, &begin, &end), SearchResult::found);
  EXPECT_EQ(begin, 1u << 22);
  EXPECT_EQ(end, (1u << 22) + 3);
  EXPECT_EQ(engine.region()->beg[1], 2 * ((1 << 22) + 1));
}

TEST(MatchesWhole, LeftmostMatchMustSpanTheText) {
  struct Case {
    const wchar_t* pattern;
    const wchar_t* text;
    bool case_sensitive;
    bool whole;
  };
  const Case cases[] = {
      {L"a|ab", L"ab", false, false},  // the leftmost match "a" is shorter
      {L"ab|a", L"ab", false, true},
      {L".*\\.c", L"main.c", false, true},
      {L".*\\.c", L"main.cpp", false, false},
      {L".*\\.C", L"main.c", false, true},
      {L".*\\.C", L"main.c", true, false},
      {L"\\.c", L"x.c", false, false},  // found, but not from column 0
      {L"", L"", false, true},
      {L"", L"a", false, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(matches_whole(c.pattern, c.text, c.case_sensitive), c.whole)
        << c.pattern << " on " << c.text;
}

}  // namespace
}  // namespace lumora
