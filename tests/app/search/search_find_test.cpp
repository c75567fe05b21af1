// Find and Find Previous through the dialog: where each search starts after
// the selection, that it never wraps, that an empty match moves on by one
// character (a surrogate pair is one) or to the next line, case folding,
// and what the user is told when nothing is found.
#include "app/res/resource_ids.h"
#include "tests/app/search/search_fixture.h"

#include <string>

namespace search_test {
namespace {

// U+1F600 as its two units.
#define PAIR L"\xD83D\xDE00"

// clang-format off
const FindCase kCases[] = {
    {"first match after the caret", L"xab ab", L"ab", kPlain, IDC_FIND_NEXT, {0, 0}, {0, 0}, true, {1, 0}, {3, 0}},
    {"after the selected match", L"xab ab", L"ab", kPlain, IDC_FIND_NEXT, {1, 0}, {3, 0}, true, {4, 0}, {6, 0}},
    {"on a later line", L"ab\nx\nyab", L"ab", kPlain, IDC_FIND_NEXT, {0, 0}, {2, 0}, true, {1, 2}, {3, 2}},
    {"no wrap to the top", L"ab ab", L"ab", kPlain, IDC_FIND_NEXT, {3, 0}, {5, 0}, false, {}, {}},
    {"after the caret only", L"ab x", L"ab", kPlain, IDC_FIND_NEXT, {2, 0}, {2, 0}, false, {}, {}},
    // A selection ending at a line end: on from the next line, so the empty
    // match at that end is not found again.
    {"selection at a line end", L"ab\ncd", L"$", kRegexp, IDC_FIND_NEXT, {0, 0}, {2, 0}, true, {2, 1}, {2, 1}},
    {"selection at the last line's end", L"ab", L"b", kPlain, IDC_FIND_NEXT, {0, 0}, {2, 0}, false, {}, {}},
    // An empty match at the caret: one character on (a pair is one), or the
    // next line, never past the text's end.
    {"empty match at the caret", L"ab\ncd", L"^", kRegexp, IDC_FIND_NEXT, {0, 0}, {0, 0}, true, {0, 1}, {0, 1}},
    {"empty match at a line end", L"ab\ncd", L"$", kRegexp, IDC_FIND_NEXT, {2, 0}, {2, 0}, true, {2, 1}, {2, 1}},
    {"empty match at the text's end", L"ab", L"$", kRegexp, IDC_FIND_NEXT, {2, 0}, {2, 0}, false, {}, {}},
    {"empty match before a pair", PAIR PAIR, L"(?:)", kRegexp, IDC_FIND_NEXT, {0, 0}, {0, 0}, true, {2, 0}, {2, 0}},
    {"empty line", L"a\n\nb", L"^$", kRegexp, IDC_FIND_NEXT, {0, 0}, {0, 0}, true, {0, 1}, {0, 1}},
    // Backward: from one character before the selection's start.
    {"previous before the caret", L"ab ab", L"ab", kPlain, IDC_FIND_PREV, {5, 0}, {5, 0}, true, {3, 0}, {5, 0}},
    {"previous before the selected match", L"ab ab", L"ab", kPlain, IDC_FIND_PREV, {3, 0}, {5, 0}, true, {0, 0}, {2, 0}},
    {"previous: no wrap to the end", L"ab ab", L"ab", kPlain, IDC_FIND_PREV, {2, 0}, {0, 0}, false, {}, {}},
    {"previous from the text's start", L"ab", L"a", kPlain, IDC_FIND_PREV, {0, 0}, {0, 0}, false, {}, {}},
    {"previous from a line start", L"ab\ncd", L"$", kRegexp, IDC_FIND_PREV, {0, 1}, {0, 1}, true, {2, 0}, {2, 0}},
    {"previous on an earlier line", L"xab\ncd\n", L"ab", kPlain, IDC_FIND_PREV, {0, 2}, {0, 2}, true, {1, 0}, {3, 0}},
    {"previous empty match after a pair", L"x" PAIR, L"(?:)", kRegexp, IDC_FIND_PREV, {3, 0}, {3, 0}, true, {1, 0}, {1, 0}},
    // Case: the plain engines fold ASCII letters only, the library more.
    {"ignoring case", L"xAb", L"aB", kIgnoreCase, IDC_FIND_NEXT, {0, 0}, {0, 0}, true, {1, 0}, {3, 0}},
    {"case-sensitive", L"xAb ab", L"ab", kPlain, IDC_FIND_NEXT, {0, 0}, {0, 0}, true, {4, 0}, {6, 0}},
    {"previous ignoring case", L"AB ab", L"Ab", kIgnoreCase, IDC_FIND_PREV, {3, 0}, {3, 0}, true, {0, 0}, {2, 0}},
    {"plain keeps non-ASCII case", L"\u00C9", L"\u00E9", kIgnoreCase, IDC_FIND_NEXT, {0, 0}, {0, 0}, false, {}, {}},
    {"regexp folds non-ASCII case", L"\u00C9", L"\u00E9", kRegexp | kIgnoreCase, IDC_FIND_NEXT, {0, 0}, {0, 0}, true, {0, 0}, {1, 0}},
    {"an invalid regexp finds nothing", L"a(b", L"a(", kRegexp, IDC_FIND_NEXT, {0, 0}, {0, 0}, false, {}, {}},
    {"a line break never matches", L"ab\ncd", L"b\r\nc", kPlain, IDC_FIND_NEXT, {0, 0}, {0, 0}, false, {}, {}},
};
// clang-format on

class SearchFind : public SearchFixture {};

TEST_F(SearchFind, EachCaseSelectsItsMatchOrSaysNotFound) {
  for (const FindCase& c : kCases) {
    SCOPED_TRACE(c.name);
    run_find_case(c);
    EXPECT_EQ(text(), c.text);
  }
}

// Pressing Find again and again walks every match once, empty ones
// included, and ends with "Not Found." at the text's end.
TEST_F(SearchFind, RepeatedFindsVisitEachMatchOnceAndEnd) {
  struct Walk {
    const wchar_t* text;
    const wchar_t* find;
    int mode;
    std::vector<DPos> carets;  // the caret after each press that finds
  };
  const Walk walks[] = {
      {L"aXa\na", L"a", kPlain, {{1, 0}, {3, 0}, {1, 1}}},
      {L"ab\n\ncd", L"^", kRegexp, {{0, 1}, {0, 2}}},  // the first is at the caret
      {L"ab\n\ncd", L"$", kRegexp, {{2, 0}, {0, 1}, {2, 2}}},
      {PAIR PAIR, L"", kRegexp, {}},  // an empty find text is no search
      {PAIR PAIR, L"(?:)", kRegexp, {{2, 0}, {4, 0}}},
  };
  for (const Walk& w : walks) {
    SCOPED_TRACE(testing::Message() << "find " << testing::PrintToString(std::wstring(w.find)));
    set_text(w.text);
    recorder_.messages.clear();
    for (const DPos& expected : w.carets) {
      press(IDC_FIND_NEXT, w.find, w.mode);
      EXPECT_EQ(caret(), expected);
    }
    EXPECT_TRUE(recorder_.messages.empty());
    press(IDC_FIND_NEXT, w.find, w.mode);
    EXPECT_EQ(recorder_.messages.size(), *w.find ? 1u : 0u);
  }
}

// Find after FindPrev with the same pattern rebuilds the engine for the new
// direction; F3 and Shift+F3 repeat the last pattern, also with the dialog
// closed, without reading it.
TEST_F(SearchFind, DirectionChangesAndRepeatsWithTheDialogClosed) {
  set_text(L"ab ab ab");
  set_selection(DPos(8, 0), DPos(8, 0));
  press(IDC_FIND_PREV, L"ab");
  EXPECT_EQ(anchor(), DPos(6, 0));
  press(IDC_FIND_PREV, L"ab");
  EXPECT_EQ(anchor(), DPos(3, 0));
  press(IDC_FIND_NEXT, L"ab");
  EXPECT_EQ(anchor(), DPos(6, 0));
  SetDlgItemTextW(dialog(), IDC_FIND_TEXT, L"zz");  // dropped when the dialog closes
  SendMessageW(dialog(), WM_COMMAND, IDCANCEL, 0);
  ASSERT_EQ(dialog(), nullptr);
  manager_.find_prev_cmd();
  EXPECT_EQ(anchor(), DPos(3, 0));
  manager_.find_prev_cmd();
  EXPECT_EQ(anchor(), DPos(0, 0));
  manager_.find_next_cmd();
  EXPECT_EQ(anchor(), DPos(3, 0));
  EXPECT_EQ(caret(), DPos(5, 0));
  EXPECT_TRUE(recorder_.messages.empty());
  EXPECT_EQ(dialog(), nullptr);
}

TEST_F(SearchFind, F3BeforeAnySearchOpensTheDialog) {
  set_text(L"ab");
  manager_.find_next_cmd();
  ASSERT_NE(dialog(), nullptr);
  EXPECT_TRUE(IsWindowVisible(dialog()));
  SendMessageW(dialog(), WM_COMMAND, IDCANCEL, 0);
  manager_.find_prev_cmd();
  EXPECT_NE(dialog(), nullptr);
  EXPECT_EQ(caret(), DPos(0, 0));
  EXPECT_TRUE(recorder_.messages.empty());
}

}  // namespace
}  // namespace search_test
