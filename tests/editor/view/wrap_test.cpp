// Rows from tables: the lines, the wrapping mode and width, and the WLine of
// every line. Widths: 8 px for ASCII, 16 for ideographs and pairs, 100 for
// U+FFFD, tabs of 32; in fallback fonts Hangul 20 and U+1F300 (a pair) 24.
#include "view_harness.h"

#include "base/text/surrogates.h"

#include <gtest/gtest.h>

using scrivel::view::kNoWrap;
using scrivel::view::kWrapAtEdge;
using view_test::DPos;
using view_test::join_lines;
using view_test::ViewFixture;
using view_test::VPos;
using view_test::wline;

namespace {

using Rows = std::vector<uint32_t>;

struct WrapCase {
  const char* name;
  std::vector<std::wstring> lines;
  int wrap_type;
  int client_width;
  std::vector<Rows> expected;  // the WLine of each line
};

const std::wstring kPair = L"\xD83D\xDE00";  // one character, two units, 16 px
// In the fallback slots of the fixed widths: a Hangul syllable (20 px) and a
// pictograph (a pair, 24 px).
const std::wstring kGa = L"\xAC00";
const std::wstring kGak = L"\xAC01";
const std::wstring kCyclone = L"\xD83C\xDF00";  // U+1F300

std::vector<WrapCase> wrap_cases() {
  return {
      {"ten letters per row", {std::wstring(25, L'a')}, 10, 400, {{200, 10, 20, 25}}},
      {"no wrapping keeps one row",
       {std::wstring(25, L'a'), L""},
       kNoWrap,
       40,
       {{200, 25}, {0, 0}}},
      {"an empty line is one empty row", {L"", L"ab"}, 1, 400, {{0, 0}, {16, 1, 2}}},
      {"exactly the wrap width fits", {std::wstring(10, L'a')}, 10, 400, {{80, 10}}},
      {"a unit wider than the row gets a row of its own",
       {L"ab\xFFFD"
        L"cd",
        L"\xFFFD"},
       10,
       400,
       {{132, 2, 3, 5}, {100, 1}}},
      {"a pair wider than the row is never split",
       {L"a" + kPair + L"b", kPair + kPair},
       1,
       400,
       {{32, 1, 3, 4}, {32, 2, 4}}},
      {"a pair that fits stays together", {L"aa" + kPair + L"aa"}, 4, 400, {{48, 4, 6}}},
      {"ideographs", {L"\x4E00\x4E8C\x4E09"}, 5, 400, {{48, 2, 3}}},
      {"a tab measures from its row's start",
       {L"\tab", L"abcd\t"},
       5,
       400,
       {{48, 2, 3}, {64, 4, 5}}},
      {"a tab goes to the next stop", {L"aaa\t", L"aaaa\t"}, kNoWrap, 400, {{32, 4}, {64, 5}}},
      {"wrapping at the window edge",
       {std::wstring(30, L'a')},
       kWrapAtEdge,
       83,
       {{240, 10, 20, 30}}},
      // a(8) ga(20) | b(8) cyclone(24) | gak(20): rows of at most 32 px
      {"fallback fonts' widths wrap at N letters",
       {L"a" + kGa + L"b" + kCyclone + kGak},
       4,
       400,
       {{80, 2, 5, 6}}},
      // ga gak (40) | cyclone a b (40): rows of at most 47 - 3 = 44 px
      {"fallback fonts' widths wrap at the edge",
       {kGa + kGak + kCyclone + L"ab"},
       kWrapAtEdge,
       47,
       {{80, 2, 6}}},
      {"a window narrower than a letter wraps every letter",
       {L"abc"},
       kWrapAtEdge,
       2,
       {{24, 1, 2, 3}}},
  };
}

}  // namespace

TEST(Wrapping, RowsOfEveryCase) {
  for (const WrapCase& c : wrap_cases()) {
    SCOPED_TRACE(c.name);
    ViewFixture f(join_lines(c.lines), c.wrap_type, c.client_width);
    ASSERT_EQ(f.doc.line_count(), c.expected.size());
    uint32_t rows = 0;
    for (uint32_t i = 0; i < c.expected.size(); ++i) {
      EXPECT_EQ(wline(*f.view, i), c.expected[i]) << "line " << i;
      rows += static_cast<uint32_t>(c.expected[i].size() - 1);
    }
    EXPECT_EQ(f.view->row_count(), rows);
  }
}

// Every caret position of every case maps to a point and back to itself,
// and the point lies on the row the position is shown on.
TEST(Wrapping, EveryPositionMapsToAPointAndBack) {
  for (const WrapCase& c : wrap_cases()) {
    SCOPED_TRACE(c.name);
    ViewFixture f(join_lines(c.lines), c.wrap_type, c.client_width, 2000);
    const int zone_left = f.view->canvas().text_zone().left;
    for (uint32_t line = 0; line < f.doc.line_count(); ++line) {
      const wchar_t* text = f.doc.line_text(line);
      for (uint32_t column = 0; column <= f.doc.line_length(line); ++column) {
        if (column > 0 && zevo::is_high_surrogate(text[column - 1])) continue;  // inside a pair
        DPos d(column, line);
        VPos v;
        f.view->to_vpos(d, v);
        EXPECT_EQ(v.x, v.goal_x);
        VPos back;
        int y = static_cast<int>(v.view_row) * view_test::kLineHeight + 3;
        f.view->point_to_vpos(zone_left + v.x, y, back, false);
        EXPECT_EQ(back.line, line) << "column " << column;
        EXPECT_EQ(back.column, column) << "line " << line;
        EXPECT_EQ(back.view_row, v.view_row) << "column " << column;
        EXPECT_EQ(back.row_in_line, v.row_in_line) << "column " << column;
        EXPECT_EQ(back.x, v.x) << "column " << column;
        // Without a base, with the start as base and with the end as base.
        VPos end;
        DPos last(0xFFFFFFFF, 0xFFFFFFFF);
        f.view->to_vpos(last, end);
        VPos from_end;
        f.view->to_vpos(d, from_end, &end);
        EXPECT_EQ(from_end.view_row, v.view_row);
      }
    }
  }
}

TEST(Wrapping, AColumnThatEndsARowIsShownAtTheEndOfThatRow) {
  ViewFixture f(std::wstring(25, L'a'), 10);  // [200, 10, 20, 25]
  struct {
    uint32_t column, view_row;
    int x;
  } cases[] = {{0, 0, 0},   {9, 0, 72}, {10, 0, 80}, {11, 1, 8},
               {20, 1, 80}, {21, 2, 8}, {25, 2, 40}};
  for (auto c : cases) {
    DPos d(c.column, 0);
    VPos v;
    f.view->to_vpos(d, v);
    EXPECT_EQ(v.view_row, c.view_row) << c.column;
    EXPECT_EQ(v.x, c.x) << c.column;
  }
  // A click at the very start of a continuation row lands after its first unit.
  VPos v;
  f.view->point_to_vpos(0, view_test::kLineHeight + 1, v, false);
  EXPECT_EQ(v.column, 11u);
  EXPECT_EQ(v.x, 8);
}

TEST(Points, AUnitIsTakenWithinTwoPixelsOfItsRightEdge) {
  ViewFixture f(
      L"ab\x4E00"
      L"c",
      kNoWrap);  // edges 8, 16, 32, 40
  struct {
    int x;
    uint32_t column;
  } cases[] = {{0, 0},  {5, 0},  {6, 1},  {7, 1},  {13, 1},
               {14, 2}, {29, 2}, {30, 3}, {38, 4}, {500, 4}};
  for (auto c : cases) {
    VPos v;
    f.view->point_to_vpos(c.x, 4, v, false);
    EXPECT_EQ(v.column, c.column) << "x " << c.x;
  }
}

// A row of three fonts: the caret x of each column and the column a click
// takes are the fallback fonts' widths, as the paint draws them.
TEST(Points, ARowOfFallbackFontsIsMeasuredWithTheirWidths) {
  ViewFixture f(L"a" + kGa + kCyclone + L"b", kNoWrap);  // edges 8, 28, 52, 60
  struct {
    uint32_t column;
    int x;
  } carets[] = {{0, 0}, {1, 8}, {2, 28}, {4, 52}, {5, 60}};
  for (auto c : carets) {
    DPos d(c.column, 0);
    VPos v;
    f.view->to_vpos(d, v);
    EXPECT_EQ(v.x, c.x) << "column " << c.column;
  }
  struct {
    int x;
    uint32_t column;
  } clicks[] = {{5, 0}, {6, 1}, {25, 1}, {26, 2}, {49, 2}, {50, 4}, {57, 4}, {58, 5}};
  for (auto c : clicks) {
    VPos v;
    f.view->point_to_vpos(c.x, 4, v, false);
    EXPECT_EQ(v.column, c.column) << "x " << c.x;
  }
  // A selection over the Hangul syllable and the pair runs between the
  // carets of its ends.
  DPos from(1, 0), to(4, 0);
  VPos start, end;
  f.view->to_vpos(from, start);
  f.view->to_vpos(to, end);
  EXPECT_EQ(end.x - start.x, view_test::kHangulWidth + view_test::kPictographWidth);
}

TEST(Points, OutsideTheTextAndInLineMode) {
  ViewFixture f(join_lines({L"abc", std::wstring(25, L'b'), L"de"}), 10);
  // rows: line 0: 1, line 1: 3, line 2: 1
  struct {
    int x, y;
    bool line_mode;
    uint32_t line, column, view_row;
  } cases[] = {
      {20, 1000, false, 2, 2, 4},       // below the text: the last row
      {0, 1000, true, 2, 2, 4},         // ... in line mode its end
      {20, -40, false, 0, 2, 0},        // above: the first row, by x
      {20, -40, true, 0, 0, 0},         // ... in line mode column 0
      {20, 1, true, 1, 0, 1},           // a line in line mode: the start of the next
      {20, 17, true, 2, 0, 4},          // a wrapped line's first row too
      {20, 4 * 16 + 1, true, 2, 2, 4},  // the last line: its end
  };
  for (auto c : cases) {
    VPos v;
    f.view->point_to_vpos(c.x, c.y, v, c.line_mode);
    EXPECT_EQ(v.line, c.line) << c.x << "," << c.y << " " << c.line_mode;
    EXPECT_EQ(v.column, c.column) << c.x << "," << c.y << " " << c.line_mode;
    EXPECT_EQ(v.view_row, c.view_row) << c.x << "," << c.y << " " << c.line_mode;
  }
}

TEST(Wrapping, ANewFontMeasuresEveryLineAgain) {
  ViewFixture f(join_lines({L"\tab", L"abcdef"}), 5);  // tabs of 32: [48, 2, 3], [48, 5, 6]
  scrivel::VConfig wide_tabs = scrivel::VConfig::built_in(96);
  wide_tabs.tab_step = 8;  // tabs of 64
  f.view->canvas().on_font_change(wide_tabs);
  f.view->measure_all_lines();
  f.view->relayout();
  EXPECT_EQ(wline(*f.view, 0), (Rows{80, 1, 3}));
  EXPECT_EQ(wline(*f.view, 1), (Rows{48, 5, 6}));
  EXPECT_EQ(f.view->row_count(), 4u);
}
