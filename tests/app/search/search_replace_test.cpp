// Replace and Replace All through the dialog: the first press finds, the
// second replaces; replace-all as one undo step with the caret after the
// last replacement, the template's groups, anchors on empty lines, and the
// count the user is told.
#include "app/res/resource_ids.h"
#include "editor/doc/document.h"
#include "tests/app/search/search_fixture.h"
#include "tests/support/address_space_hog.h"

#include <oniguruma.h>

#include <string>

namespace search_test {
namespace {

class SearchReplace : public SearchFixture {};

// Each press of Replace: the text and selection after it, and whether it
// said "Not Found.".
struct Step {
  const wchar_t* text;
  DPos begin, end;
  bool not_found;
};

TEST_F(SearchReplace, FirstPressFindsSecondReplacesAndSelectsTheNext) {
  struct Walk {
    const wchar_t* text;
    const wchar_t* find;
    int mode;
    const wchar_t* replace;
    std::vector<Step> steps;
  };
  const Walk walks[] = {
      {L"a a a",
       L"a",
       kPlain,
       L"bb",
       {{L"a a a", {0, 0}, {1, 0}, false},  // the caret is no match: only found
        {L"bb a a", {3, 0}, {4, 0}, false},
        {L"bb bb a", {6, 0}, {7, 0}, false},
        {L"bb bb bb", {8, 0}, {8, 0}, true}}},
      // An empty match at the caret is replaced at once; the search goes on
      // past the character after it, or from the next line.
      {L"ab\ncd",
       L"^",
       kRegexp,
       L"> ",
       {{L"> ab\ncd", {0, 1}, {0, 1}, false}, {L"> ab\n> cd", {2, 1}, {2, 1}, true}}},
      {L"ab\ncd",
       L"$",
       kRegexp,
       L";",
       {{L"ab\ncd", {2, 0}, {2, 0}, false},
        {L"ab;\ncd", {2, 1}, {2, 1}, false},
        {L"ab;\ncd;", {3, 1}, {3, 1}, true}}},
      {L"x1y2",
       L"([a-z])(\\d)",
       kRegexp,
       L"$2$1",
       {{L"x1y2", {0, 0}, {2, 0}, false},
        {L"1xy2", {2, 0}, {4, 0}, false},
        {L"1x2y", {4, 0}, {4, 0}, true}}},
  };
  for (const Walk& w : walks) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(w.text)));
    set_text(w.text);
    for (const Step& step : w.steps) {
      recorder_.messages.clear();
      press(IDC_REPLACE, w.find, w.mode, w.replace);
      EXPECT_EQ(text(), step.text);
      EXPECT_EQ(anchor(), step.begin);
      EXPECT_EQ(caret(), step.end);
      EXPECT_EQ(recorder_.messages.size(), step.not_found ? 1u : 0u);
    }
  }
}

struct AllCase {
  const char* name;
  const wchar_t* text;
  const wchar_t* find;
  int mode;
  const wchar_t* replace;
  const wchar_t* result;
  int count;
  DPos caret;  // after the last replacement, in the changed text
};

// clang-format off
const AllCase kAll[] = {
    {"each match shifted by the ones before", L"aaa", L"a", kPlain, L"bb", L"bbbbbb", 3, {6, 0}},
    {"shift starts again on each line", L"aa\naxa", L"a", kPlain, L"bbb", L"bbbbbb\nbbbxbbb", 4, {7, 1}},
    {"shorter replacement", L"abcabc\nabc", L"abc", kPlain, L"-", L"--\n-", 3, {1, 1}},
    {"plain keeps $ as it is", L"a", L"a", kPlain, L"$&$1", L"$&$1", 1, {4, 0}},
    {"groups swapped", L"a1 b2", L"(\\w)(\\d)", kRegexp, L"$2$1", L"1a 2b", 2, {5, 0}},
    {"whole match", L"abab", L"b", kRegexp, L"[$&]", L"a[b]a[b]", 2, {8, 0}},
    {"group 0", L"ab", L"b", kRegexp, L"<$0>", L"a<b>", 1, {4, 0}},
    {"$$ is one $", L"a", L"a", kRegexp, L"x$$y", L"x$y", 1, {3, 0}},
    {"$ at the end", L"a", L"a", kRegexp, L"x$", L"x$", 1, {2, 0}},
    {"$ before another character", L"a", L"a", kRegexp, L"$z$", L"$z$", 1, {3, 0}},
    {"group beyond the expression's", L"ab", L"(a)", kRegexp, L"$1$2$9", L"ab", 1, {1, 0}},
    {"group not in the match", L"ab", L"(a)|(b)", kRegexp, L"[$1$2]", L"[a][b]", 2, {6, 0}},
    {"line starts, empty lines too", L"a\n\nb\n", L"^", kRegexp, L"> ", L"> a\n> \n> b\n> ", 4, {2, 3}},
    {"line ends, empty lines too", L"a\n\nb", L"$", kRegexp, L";", L"a;\n;\nb;", 3, {2, 2}},
    {"empty lines only", L"a\n\nb\n", L"^$", kRegexp, L"-", L"a\n-\nb\n-", 2, {1, 3}},
    {"empty matches between pairs", L"\xD83D\xDE00\xD83D\xDE00", L"(?:)", kRegexp, L"|", L"|\xD83D\xDE00|\xD83D\xDE00|", 3, {7, 0}},
    {"a match and the empty one after it", L"aab", L"a*", kRegexp, L"x", L"xxbx", 3, {4, 0}},
    {"ignoring ASCII case", L"AB aB ab Ab", L"ab", kIgnoreCase, L"x", L"x x x x", 4, {7, 0}},
    {"case-sensitive", L"AB aB ab Ab", L"ab", kPlain, L"x", L"AB aB x Ab", 1, {7, 0}},
    {"regexp folds non-ASCII case", L"\u00C9\u00E9", L"\u00E9", kRegexp | kIgnoreCase, L"e", L"ee", 2, {2, 0}},
    {"a replacement with a line break", L"a-b-c", L"-", kPlain, L"\r\n", L"a\nb\nc", 2, {0, 2}},
};
// clang-format on

TEST_F(SearchReplace, ReplaceAllIsOneUndoStepEndingAfterTheLastReplacement) {
  for (const AllCase& c : kAll) {
    SCOPED_TRACE(c.name);
    set_text(c.text);
    recorder_.messages.clear();
    press(IDC_REPLACE_ALL, c.find, c.mode, c.replace);
    EXPECT_EQ(text(), c.result);
    EXPECT_EQ(caret(), c.caret);
    EXPECT_EQ(anchor(), c.caret);
    // The dialog ended with IDOK before the count was shown, so the box has
    // no owner.
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(manager_.end_code(), IDOK);
    ASSERT_EQ(recorder_.messages.size(), 1u);
    EXPECT_EQ(recorder_.messages[0].kind, Message::kReplaced);
    EXPECT_EQ(recorder_.messages[0].count, c.count);
    EXPECT_EQ(recorder_.messages[0].owner, nullptr);

    doc().undo();
    EXPECT_EQ(text(), c.text);
    EXPECT_FALSE(doc().can_undo());
    doc().redo();
    EXPECT_EQ(text(), c.result);
  }
}

TEST_F(SearchReplace, ReplaceAllWithoutAMatchChangesNothingAndSaysZero) {
  const struct {
    const wchar_t* find;
    int mode;
  } cases[] = {{L"z", kPlain}, {L"A", kPlain}, {L"a(", kRegexp}, {L"^x", kRegexp}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(c.find)));
    set_text(L"a\nba");
    set_selection(DPos(0, 1), DPos(1, 1));
    recorder_.messages.clear();
    press(IDC_REPLACE_ALL, c.find, c.mode, L"x");
    EXPECT_EQ(text(), L"a\nba");
    EXPECT_FALSE(doc().can_undo());
    EXPECT_EQ(anchor(), DPos(0, 1));
    EXPECT_EQ(caret(), DPos(1, 1));
    // The dialog stays and owns the box.
    ASSERT_NE(dialog(), nullptr);
    ASSERT_EQ(recorder_.messages.size(), 1u);
    EXPECT_EQ(recorder_.messages[0].kind, Message::kReplaced);
    EXPECT_EQ(recorder_.messages[0].count, 0);
    EXPECT_EQ(recorder_.messages[0].owner, dialog());
  }
}

// An empty find text is no search, whatever engine an earlier search left:
// a backward one from Find Previous, walked forward by Replace All, would
// find the same place again and again.
TEST_F(SearchReplace, EmptyFindTextDoesNothingWhateverCameBefore) {
  for (UINT before : {IDC_FIND_PREV, IDC_FIND_NEXT}) {
    SCOPED_TRACE(before);
    set_text(L"ab ab");
    set_selection(DPos(5, 0), DPos(5, 0));
    press(before, L"ab", kPlain);
    const DPos anchor_before = anchor(), caret_before = caret();
    recorder_.messages.clear();
    for (UINT button : {IDC_REPLACE_ALL, IDC_REPLACE, IDC_FIND_NEXT, IDC_FIND_PREV}) {
      press(button, L"", kPlain, L"x");
      EXPECT_EQ(text(), L"ab ab") << button;
      EXPECT_EQ(anchor(), anchor_before) << button;
      EXPECT_EQ(caret(), caret_before) << button;
    }
    EXPECT_TRUE(recorder_.messages.empty());
    EXPECT_FALSE(doc().can_undo());
    // No search to repeat: F3 opens the dialog again.
    SendMessageW(dialog(), WM_COMMAND, IDCANCEL, 0);
    manager_.find_next_cmd();
    EXPECT_NE(dialog(), nullptr);
    EXPECT_EQ(caret(), caret_before);
    SendMessageW(dialog(), WM_COMMAND, IDCANCEL, 0);
  }
}

// Out of memory while the places are gathered, or when the changed text
// would not fit: nothing is replaced, the user is told, the dialog stays;
// with the memory back the same Replace All is done.
TEST_F(SearchReplace, ReplaceAllOutOfMemoryChangesNothingAndSaysSo) {
  const struct {
    const char* name;
    std::wstring line;
    uint32_t lines;
    int mode;
    std::wstring replace;
    size_t room;
  } cases[] = {
      // Three million places take 15 MB and more to gather.
      {"the places do not fit", std::wstring(1000, L'a'), 3000, kPlain, L"b", 8u << 20},
      {"the expansions do not fit", std::wstring(1000, L'a'), 3000, kRegexp, L"<$0>", 8u << 20},
      // 100,000 places fit; 600 MB of new text does not.
      {"the changed text does not fit", L"xa", 100000, kPlain, std::wstring(2000, L'b'), 16u << 20},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::wstring original;
    original.reserve(c.lines * (c.line.size() + 1));
    for (uint32_t i = 0; i < c.lines; ++i) {
      if (i) original += L'\n';
      original += c.line;
    }
    set_text(original);
    recorder_.messages.clear();
    {
      lumora_test::AddressSpaceHog hog(c.room);
      press(IDC_REPLACE_ALL, L"a", c.mode, c.replace);
    }
    EXPECT_FALSE(doc().can_undo());
    EXPECT_FALSE(doc().is_modified());
    EXPECT_EQ(doc().line_count(), c.lines);
    EXPECT_EQ(text(), original);
    ASSERT_EQ(recorder_.messages.size(), 1u);
    EXPECT_EQ(recorder_.messages[0].kind, Message::kOutOfMemory);
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(recorder_.messages[0].owner, dialog());

    if (c.replace.size() > 100) continue;  // a text that big needs the hog gone too
    recorder_.messages.clear();
    press(IDC_REPLACE_ALL, L"a", c.mode, c.replace);
    ASSERT_EQ(recorder_.messages.size(), 1u);
    EXPECT_EQ(recorder_.messages[0].kind, Message::kReplaced);
    EXPECT_EQ(recorder_.messages[0].count, static_cast<int>(c.lines * c.line.size()));
  }
}

// One Replace whose changed line does not fit: the text stays, there is no
// undo step, and the user is told, as for Replace All.
TEST_F(SearchReplace, ReplaceOutOfMemoryChangesNothingAndSaysSo) {
  // A 24 MB line: its changed copy cannot be had in 8 MB.
  const std::wstring original = std::wstring(12u << 20, L'x') + L"a";
  set_text(original);
  press(IDC_REPLACE, L"a", kPlain, std::wstring(300, L'b'));  // finds and selects
  recorder_.messages.clear();
  {
    lumora_test::AddressSpaceHog hog(8u << 20);
    press(IDC_REPLACE, L"a", kPlain, std::wstring(300, L'b'));
  }
  EXPECT_FALSE(doc().can_undo());
  EXPECT_FALSE(doc().is_modified());
  EXPECT_TRUE(text() == original);
  ASSERT_EQ(recorder_.messages.size(), 1u);
  EXPECT_EQ(recorder_.messages[0].kind, Message::kOutOfMemory);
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

// When the library gives up on a line, replace-all does not present the
// matches before it as all of them: nothing is replaced and "Not Found."
// is shown instead of a count. Find says "Not Found." too.
TEST_F(SearchReplace, ReplaceAllStopsWithoutChangesWhenTheEngineGivesUp) {
  const std::wstring original = L"x\n" + std::wstring(40, L'a') + L"c\nx";
  set_text(original);
  RetryLimit limit(1000);
  press(IDC_REPLACE_ALL, L"x|(a|aa)+(?=b)c", kRegexp, L"y");
  EXPECT_EQ(text(), original);
  EXPECT_FALSE(doc().can_undo());
  ASSERT_EQ(recorder_.messages.size(), 1u);
  EXPECT_EQ(recorder_.messages[0].kind, Message::kNotFound);
  EXPECT_NE(dialog(), nullptr);

  // Find past the first line meets the same line: "Not Found.", the
  // selection as it was.
  set_selection(DPos(1, 0), DPos(1, 0));
  press(IDC_FIND_NEXT, L"x|(a|aa)+(?=b)c", kRegexp);
  EXPECT_EQ(recorder_.messages.size(), 2u);
  EXPECT_EQ(caret(), DPos(1, 0));
}

}  // namespace
}  // namespace search_test
