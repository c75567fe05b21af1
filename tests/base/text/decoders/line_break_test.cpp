// The line-break rule of line_break.h, over bytes and over UTF-16 units that
// end right before an inaccessible page, so that a read past the end given
// faults.
#include "base/text/line_break.h"
#include "tests/support/guarded_bytes.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Case {
  const char* text;  // ASCII
  size_t at;         // where the break is asked for
  size_t length;     // the break found there
  size_t next;       // the first break at or after `at`, or the text's length
};

const Case kCases[] = {
    {"", 0, 0, 0},          // at the end itself
    {"A", 0, 0, 1},         // no break
    {"AB\r\nC", 0, 0, 2},   // a break further on
    {"\r", 0, 1, 0},        // CR as the last unit
    {"\n", 0, 1, 0},        // LF as the last unit
    {"\r\n", 0, 2, 0},      // CR LF as the last units
    {"\r\nA", 0, 2, 0},     // CR LF is one break
    {"\r\nA", 1, 1, 1},     // its LF asked for alone
    {"\n\rA", 0, 1, 0},     // LF CR is two breaks
    {"\n\rA", 1, 1, 1},     // the CR a break of its own
    {"\r\rA", 0, 1, 0},     // CR CR too
    {"A\r", 1, 1, 1},       // nothing follows the CR
    {"A\r", 2, 0, 2},       // at the end after it
    {"\r\n\r\n", 2, 2, 2},  // the second of two
};

// The units of an ASCII text as UTF-16LE bytes.
std::string utf16_bytes(const std::string& ascii) {
  std::string bytes;
  for (char c : ascii) {
    bytes += c;
    bytes += '\0';
  }
  return bytes;
}

template <class Unit>
void check(const Unit* begin, const Unit* end, const Case& c) {
  EXPECT_EQ(zevo::line_break_length(begin + c.at, end), c.length);
  EXPECT_EQ(zevo::find_line_break(begin + c.at, end) - begin, static_cast<ptrdiff_t>(c.next));
}

TEST(LineBreak, BytesAndUnitsAlike) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << testing::PrintToString(c.text) << " at " << c.at);
    lumora_test::GuardedBytes bytes(c.text);
    check(bytes.begin(), bytes.end(), c);
    // The guarded block ends on a page boundary, so an even size keeps the
    // units aligned.
    lumora_test::GuardedBytes units(utf16_bytes(c.text));
    check(reinterpret_cast<const wchar_t*>(units.begin()),
          reinterpret_cast<const wchar_t*>(units.end()), c);
  }
}

TEST(LineBreak, TheEndGivenIsTheEnd) {
  // CR LF in memory, but with the end given between them the CR stands alone.
  const wchar_t units[] = L"\r\nA";
  EXPECT_EQ(zevo::line_break_length(units, units + 1), 1u);
  EXPECT_EQ(zevo::line_break_length(units, units + 2), 2u);
  EXPECT_EQ(zevo::find_line_break(units + 2, units + 2), units + 2);
  EXPECT_EQ(zevo::find_line_break(units + 2, units + 3), units + 3);
}

// A source read one unit at a time, which counts how often it is asked.
struct Source {
  std::wstring units;
  size_t at = 0;
  int asked = 0;
  bool eof() {
    ++asked;
    return at == units.size();
  }
  wchar_t peek() {
    ++asked;
    return units[at];
  }
};

TEST(LineBreak, FromASourceUnitByUnit) {
  const struct {
    wchar_t first;  // the break unit already taken
    const wchar_t* rest;
    bool goes_on;
    int asked;  // calls of eof and peek
  } cases[] = {
      {L'\r', L"\nA", true, 2}, {L'\r', L"A", false, 2},  {L'\r', L"", false, 1},
      {L'\r', L"\r", false, 2}, {L'\n', L"\r", false, 0}, {L'\n', L"\n", false, 0},
      {L'\n', L"", false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.first) << " then "
                                    << testing::PrintToString(std::wstring(c.rest)));
    Source source{c.rest};
    EXPECT_EQ(zevo::break_goes_on(c.first, source), c.goes_on);
    EXPECT_EQ(source.asked, c.asked);
  }
}

}  // namespace
