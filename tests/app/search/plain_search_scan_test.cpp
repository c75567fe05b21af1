// The plain engines' SSE2 scans, which compare the pattern's two rarest
// units at each begin, eight or sixteen begins at a time: the lines here
// are placed at each of the eight unit offsets of a 16-byte block, between
// units that would match, and against an inaccessible page.
#include "app/search/plain_search.h"
#include "app/search/unit_rarity.h"
#include "tests/support/guarded_bytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace lumora {
namespace {

// A line of the given units and its sentinel, placed `offset` units after a
// 16-byte boundary and surrounded by a block of `filler` on each side.
class PlacedLine {
 public:
  PlacedLine(const std::wstring& units, uint32_t offset, wchar_t filler)
      : store_(units.size() + 64, filler), length_(static_cast<uint32_t>(units.size())) {
    const uintptr_t base = reinterpret_cast<uintptr_t>(store_.data() + 16);
    wchar_t* at = reinterpret_cast<wchar_t*>((base & ~uintptr_t{15}) + 2 * offset);
    std::memcpy(at, units.data(), units.size() * sizeof(wchar_t));
    at[length_] = L'\x7F';
    text_ = at;
  }
  const wchar_t* text() const { return text_; }
  uint32_t length() const { return length_; }

 private:
  std::vector<wchar_t> store_;
  uint32_t length_;
  const wchar_t* text_;
};

// The first begin from `start`, or -1.
// The pattern's rarest unit as the case-sensitive scan chooses it.
wchar_t rarest_unit(const std::wstring& pattern) {
  int32_t first = 0, second = 0;
  rarest_two_units(pattern.c_str(), static_cast<int32_t>(pattern.size()), false, &first, &second);
  return unit_commonness(pattern[first]) <= unit_commonness(pattern[second]) ? pattern[first]
                                                                             : pattern[second];
}

long first_match(Searchable& engine, const wchar_t* text, uint32_t length, uint32_t start) {
  uint32_t begin = 0, end = 0;
  if (engine.search(text, length, start, &begin, &end) != SearchResult::found) return -1;
  EXPECT_GE(end, begin);
  return static_cast<long>(begin);
}

struct Case {
  const wchar_t* pattern;
  const wchar_t* text;
  uint32_t start;
  long case_sensitive;  // the begin found, or -1
  long ignoring_case;
};

// The cases put the pattern's rarest units at the line's start and end,
// before the start column, and next to the same letter in the other case.
const Case kCases[] = {
    {L"Q", L"Q", 0, 0, 0},
    {L"Q", L"abcQ", 0, 3, 3},
    {L"eeeQ", L"eeeQ", 0, 0, 0},                      // Q at the end of the pattern and the line
    {L"Qeee", L"Qeee", 0, 0, 0},                      // Q at the start of both
    {L"Qeee", L"Qeee Qeee", 1, 5, 5},                 // the first Q lies before the start
    {L"eQ", L"eeQ", 1, 1, 1},                         // the match begins at the start column
    {L"eQ", L"eeQ", 2, -1, -1},                       // Q itself lies after it, its begin not
    {L"e e", L"e eQ", 2, -1, -1},                     // the line ends before the pattern does
    {L"needle42", L"a NEEDLE42 needle42", 0, 11, 2},  // 4 and 2: digits, rarer than letters
    {L"NeEdLe", L"needle", 0, -1, 0},
    {L"k", L"\x212A", 0, -1, -1},                      // the Kelvin sign is no letter k
    {L"\xE9t\xE9", L"\xC9T\xC9 \xE9T\xE9", 0, -1, 4},  // only ASCII letters fold
    {L"\x3C3", L"\x3A3", 0, -1, -1},                   // nor Greek ones
    {L"@", L"`", 0, -1, -1},                           // 0x40 and 0x60 differ by the case bit
    {L"[", L"{", 0, -1, -1},
    {L"\xD83D\xDE00", L"\xD83D\xDE01\xD83D\xDE00", 0, 2, 2},  // a pair, its low half rarest
    {L"\xDE00", L"\xD83D\xDE00", 0, 1, 1},                    // half of a pair is found inside one
    {L"x\xD83Dy", L"X\xD83DY x\xD83Dy", 0, 4, 0},  // the high surrogate is rarer than x, y
    {L"b\x7F", L"ab", 0, -1, -1},                  // the sentinel is no part of the line
};

TEST(PlainSearchScan, FindsEachCaseAtEveryOffsetOfTheAlignedBlocks) {
  for (const Case& c : kCases) {
    NSearch<CaseSensitive> sensitive(c.pattern);
    NSearch<IgnoreCase> ignoring(c.pattern);
    const wchar_t anchor = rarest_unit(c.pattern);
    for (uint32_t offset = 0; offset < 8; ++offset) {
      // The filler is the pattern's rarest unit: a scan that keeps a unit
      // outside the line finds it there.
      const PlacedLine line(c.text, offset, anchor);
      EXPECT_EQ(first_match(sensitive, line.text(), line.length(), c.start), c.case_sensitive)
          << c.pattern << " in " << c.text << " at offset " << offset;
      EXPECT_EQ(first_match(ignoring, line.text(), line.length(), c.start), c.ignoring_case)
          << c.pattern << " in " << c.text << " at offset " << offset;
    }
  }
}

TEST(PlainSearchScan, ChoosesTheTwoRarestUnits) {
  struct Choice {
    const wchar_t* pattern;
    bool ignore_case;
    int32_t first, second;
  };
  const Choice choices[] = {
      {L"Needle42", false, 0, 6},   // N and 4: digits 3 to 9 rank below capitals, 0 to 2 above
      {L"needle42", false, 6, 7},   // 4 and 2
      {L"int found", false, 4, 6},  // f and u, the rarest small letters in it
      {L"xz", false, 0, 1},
      {L"Q", false, 0, 0},  // one unit: both the same
      {L"the \xE9t\xE9", true, 4, 6},
      {L"a\xD83D\xDE00", false, 1, 2},  // both halves of a pair are rarer than a letter
      {L"e\x01e", false, 0, 1},         // a control unit is rarer than any printable one
      {L"eQ", true, 0, 1},              // ignoring case, Q counts as common as q
      {L"zEq", true, 0, 2},
  };
  for (const Choice& c : choices) {
    int32_t first = -1, second = -1;
    rarest_two_units(c.pattern, static_cast<int32_t>(wcslen(c.pattern)), c.ignore_case, &first,
                     &second);
    EXPECT_EQ(first, c.first) << c.pattern;
    EXPECT_EQ(second, c.second) << c.pattern;
  }
  EXPECT_LT(unit_commonness(L'Q'), unit_commonness(L'q'));
  EXPECT_LT(unit_commonness(L'4'), unit_commonness(L'N'));
  EXPECT_LT(unit_commonness(L'N'), unit_commonness(L'2'));
  EXPECT_LT(unit_commonness(L'\xE9'), unit_commonness(L'\xD83D'));
}

// Lines of random units from a small alphabet (both cases, non-ASCII
// letters, a surrogate pair) against a brute-force search, each at every
// offset of a block: every begin, block edge and start column is met.
template <class Fold>
void check_placed_lines(unsigned seed) {
  const wchar_t alphabet[] = {L'a', L'A', L'b', L'B', L'\xE0', L'\xC0', L'\xD83D', L'\xDE00', L' '};
  std::mt19937 rng(seed);
  for (int round = 0; round < 150; ++round) {
    std::wstring text, pattern;
    for (size_t n = rng() % 70; n > 0; --n)
      text += alphabet[rng() % 9];
    for (size_t n = 1 + rng() % 4; n > 0; --n)
      pattern += alphabet[rng() % 9];
    NSearch<Fold> forward(pattern.c_str());
    NSearchRev<Fold> backward(pattern.c_str());
    const auto matches_at = [&](size_t b) {
      for (size_t i = 0; i < pattern.size(); ++i)
        if (Fold::fold(text[b + i]) != Fold::fold(pattern[i])) return false;
      return true;
    };
    for (uint32_t offset = 0; offset < 8; ++offset) {
      const PlacedLine line(text, offset, rarest_unit(pattern));
      for (uint32_t start = 0; start <= line.length(); start += 1 + rng() % 3) {
        long want_f = -1, want_b = -1;
        for (size_t b = start; want_f < 0 && b + pattern.size() <= text.size(); ++b)
          if (matches_at(b)) want_f = static_cast<long>(b);
        if (pattern.size() <= text.size())
          for (long b = static_cast<long>(std::min<size_t>(start, text.size() - pattern.size()));
               want_b < 0 && b >= 0; --b)
            if (matches_at(static_cast<size_t>(b))) want_b = b;
        ASSERT_EQ(first_match(forward, line.text(), line.length(), start), want_f)
            << "round " << round << " offset " << offset << " start " << start;
        ASSERT_EQ(first_match(backward, line.text(), line.length(), start), want_b)
            << "backward, round " << round << " offset " << offset << " start " << start;
      }
    }
  }
}

TEST(PlainSearchScan, CaseSensitiveAgreesWithBruteForceAtEveryOffset) {
  check_placed_lines<CaseSensitive>(21);
}

TEST(PlainSearchScan, IgnoreCaseAgreesWithBruteForceAtEveryOffset) {
  check_placed_lines<IgnoreCase>(22);
}

// Each line ends with its sentinel in the last two bytes before a page that
// cannot be read: the scans read only the line's units.
TEST(PlainSearchScan, NeverReadsPastThePageOfTheSentinel) {
  NSearch<CaseSensitive> sensitive(L"yz");
  NSearch<IgnoreCase> ignoring(L"YZ");
  NSearch<CaseSensitive> absent(L"Q");
  NSearchRev<CaseSensitive> backward(L"yz");
  for (uint32_t n = 0; n <= 40; ++n) {
    std::wstring units(n, L'x');
    if (n >= 2) units.replace(n - 2, 2, L"yz");
    units += L'\x7F';
    const lumora_test::GuardedBytes bytes(
        std::string(reinterpret_cast<const char*>(units.data()), units.size() * sizeof(wchar_t)));
    const wchar_t* text = reinterpret_cast<const wchar_t*>(bytes.begin());
    const long want = n >= 2 ? static_cast<long>(n - 2) : -1;
    EXPECT_EQ(first_match(sensitive, text, n, 0), want) << "length " << n;
    EXPECT_EQ(first_match(ignoring, text, n, 0), want) << "length " << n;
    EXPECT_EQ(first_match(absent, text, n, 0), -1) << "length " << n;
    EXPECT_EQ(first_match(backward, text, n, n), want) << "length " << n;
  }
}

}  // namespace
}  // namespace lumora
