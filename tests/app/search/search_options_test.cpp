// The find dialog's further options through the real dialog: wrap-around
// (from the other end of the text, said in the status bar; not found
// anywhere still says so), whole words in Find and Replace All, Replace All
// within a selection of several lines, the Replace command's focus, and
// the options in the settings file.
#include "app/config/config_manager.h"
#include "app/main/long_work.h"
#include "app/res/resource_ids.h"
#include "app/search/search_options.h"
#include "editor/doc/document.h"
#include "tests/app/search/search_fixture.h"
#include "tests/support/temp_dir.h"

#include <string>

namespace search_test {
namespace {

// Records the notes a command leaves in the status bar.
class NoteSurface final : public lumora::LongWork::Surface {
 public:
  // The clock stands still and pump does not ask for a stop, so a search in these tests is not cut
  // short.
  uint64_t now_ms() override { return 0; }
  bool pump(bool) override { return false; }
  void show_progress(const zevo::String&) override {}
  void end_progress() override {}
  void began(lumora::LongWork*) override {}
  void ended(lumora::LongWork*) override {}
  void note(const zevo::String& text) override { noted = text.c_str(); }
  std::wstring noted;
};

// The expected note is loaded from the same string resources, so a reworded string does not break
// the tests.
std::wstring resource(unsigned id) {
  zevo::String text;
  text.load_resource(id);
  return text.c_str();
}

class FindOptions : public SearchFixture {
 protected:
  FindOptions() { manager_.set_work_surface(&surface_); }
  // surface_ belongs to this class and is gone before the base class destroys manager_, so the
  // manager has to let go of it here.
  ~FindOptions() override { manager_.set_work_surface(nullptr); }
  NoteSurface surface_;
};

// A find case plus the note it must leave; 0 means that the status bar must get no note at all.
struct WrapCase {
  FindCase find;
  unsigned note;  // IDS_PASSED_END, IDS_PASSED_START or 0
};

// clang-format off
const WrapCase kWrapCases[] = {
    {{"past the end to the start", L"ab x\nab", L"ab", kWrap, IDC_FIND_NEXT, {0, 1}, {2, 1}, true, {0, 0}, {2, 0}}, IDS_PASSED_END},
    {{"from the caret at the end", L"x ab", L"ab", kWrap, IDC_FIND_NEXT, {4, 0}, {4, 0}, true, {2, 0}, {4, 0}}, IDS_PASSED_END},
    {{"the only match found again", L"ab", L"ab", kWrap, IDC_FIND_NEXT, {0, 0}, {2, 0}, true, {0, 0}, {2, 0}}, IDS_PASSED_END},
    {{"a match ahead needs no wrap", L"ab ab", L"ab", kWrap, IDC_FIND_NEXT, {0, 0}, {2, 0}, true, {3, 0}, {5, 0}}, 0},
    {{"past the start to the end", L"ab\nx ab", L"ab", kWrap, IDC_FIND_PREV, {0, 0}, {2, 0}, true, {2, 1}, {4, 1}}, IDS_PASSED_START},
    {{"from the text's start", L"x ab ab", L"ab", kWrap, IDC_FIND_PREV, {0, 0}, {0, 0}, true, {5, 0}, {7, 0}}, IDS_PASSED_START},
    {{"backward on the same line", L"ab x ab", L"ab", kWrap, IDC_FIND_PREV, {0, 0}, {2, 0}, true, {5, 0}, {7, 0}}, IDS_PASSED_START},
    {{"nowhere at all", L"ab\ncd", L"zz", kWrap, IDC_FIND_NEXT, {1, 1}, {1, 1}, false, {}, {}}, 0},
    {{"nowhere at all, backward", L"ab\ncd", L"zz", kWrap, IDC_FIND_PREV, {1, 1}, {1, 1}, false, {}, {}}, 0},
    {{"off: no wrap", L"ab x", L"ab", kPlain, IDC_FIND_NEXT, {2, 0}, {2, 0}, false, {}, {}}, 0},
    {{"off: no wrap backward", L"x ab", L"ab", kPlain, IDC_FIND_PREV, {1, 0}, {1, 0}, false, {}, {}}, 0},
    {{"whole word wraps too", L"count counter", L"count", kWrap | kWholeWord, IDC_FIND_NEXT, {0, 0}, {5, 0}, true, {0, 0}, {5, 0}}, IDS_PASSED_END},
};
// clang-format on

TEST_F(FindOptions, WrapAroundGoesOnFromTheOtherEndAndSaysSo) {
  for (const WrapCase& c : kWrapCases) {
    SCOPED_TRACE(c.find.name);
    // A note stays until the next one replaces it. Without this, a case that must not wrap would
    // still see the note of the wrapped case before it.
    surface_.noted.clear();
    // This checks the selection and the messages; what is left is the note. In the first case the
    // selection covers the last "ab", (0, 1) to (2, 1), nothing follows it, and the search comes
    // round to (0, 0) with the passed-end note.
    run_find_case(c.find);
    EXPECT_EQ(surface_.noted, c.note ? resource(c.note) : std::wstring());
  }
}

TEST_F(FindOptions, WholeWordReplaceAllLeavesLongerWordsAlone) {
  // The cases fix what bounds a word. In the first, "count_x" stays because the underscore belongs
  // to the word, while the parentheses end one, so two of the five are replaced. In the last, a
  // following ideograph makes a longer word just as a letter does.
  const struct {
    const wchar_t* text;
    const wchar_t* find;
    int mode;
    const wchar_t* result;
    int count;
  } cases[] = {
      {L"count counter recount count_x (count)", L"count", kPlain,
       L"total counter recount count_x (total)", 2},
      {L"Count\ncount2 count", L"count", kIgnoreCase, L"total\ncount2 total", 2},
      {L"a1 a12 a1", L"a\\d", kRegexp, L"total a12 total", 2},
      {L"\u6771\u4EAC \u6771\u4EAC\u90FD", L"\u6771\u4EAC", kPlain, L"total \u6771\u4EAC\u90FD", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(c.text)));
    set_text(c.text);
    recorder_.messages.clear();
    // kWholeWord is added here for each row, so the table's mode holds only what differs.
    press(IDC_REPLACE_ALL, c.find, c.mode | kWholeWord, L"total");
    EXPECT_EQ(text(), c.result);
    ASSERT_EQ(recorder_.messages.size(), 1u);
    EXPECT_EQ(recorder_.messages[0].count, c.count);
  }
}

TEST_F(FindOptions, WholeWordFindPreviousPassesOverPartsOfWords) {
  set_text(L"count recounted counter");
  // Column 23 is the end of the text. Going back, the search meets "count" at 16 inside "counter"
  // and at 8 inside "recounted", and must pass over both to reach the word at 0.
  set_selection(DPos(23, 0), DPos(23, 0));
  press(IDC_FIND_PREV, L"count", kWholeWord);
  EXPECT_EQ(anchor(), DPos(0, 0));
  EXPECT_EQ(caret(), DPos(5, 0));
}

TEST_F(FindOptions, InSelectionIsTickedForSeveralLinesAndReplacesOnlyThere) {
  set_text(L"a a\na a\na a\na a");
  set_selection(DPos(2, 0), DPos(1, 2));  // from the second "a" of line 0 into line 2
  // Opened before the press so that the box can be read as the dialog set it from the selection;
  // press then finds the dialog open and leaves that box alone.
  manager_.open_dialog();
  ASSERT_NE(dialog(), nullptr);
  EXPECT_EQ(IsDlgButtonChecked(dialog(), IDC_IN_SELECTION), BST_CHECKED);
  press(IDC_REPLACE_ALL, L"a", kPlain, L"bb");
  EXPECT_EQ(text(), L"a bb\nbb bb\nbb a\na a");
  ASSERT_EQ(recorder_.messages.size(), 1u);
  EXPECT_EQ(recorder_.messages[0].count, 4);
  // The range stays selected, its end moved by the replacements on its
  // last line.
  EXPECT_EQ(anchor(), DPos(2, 0));
  EXPECT_EQ(caret(), DPos(2, 2));
  // One undo step takes all four back.
  doc().undo();
  EXPECT_EQ(text(), L"a a\na a\na a\na a");
  // With set_text's own insertion cleared from the chain, nothing may be left after the single
  // undo.
  EXPECT_FALSE(doc().can_undo());
}

TEST_F(FindOptions, InSelectionLeavesAMatchThatRunsPastTheSelection) {
  set_text(L"ab ab\nab ab");
  set_selection(DPos(0, 0), DPos(1, 1));  // ends inside the "ab" of line 1
  press(IDC_REPLACE_ALL, L"ab", kPlain, L"x");
  EXPECT_EQ(text(), L"x x\nab ab");
  EXPECT_EQ(caret(), DPos(1, 1));
}

TEST_F(FindOptions, InSelectionIsNotTickedForOneLineOrNone) {
  set_text(L"ab ab\nab");
  for (const DPos& caret : {DPos(0, 0), DPos(4, 0)}) {
    set_selection(DPos(0, 0), caret);
    manager_.open_dialog();
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(IsDlgButtonChecked(dialog(), IDC_IN_SELECTION), BST_UNCHECKED);
    // Closed so that the next round opens the dialog afresh and the box is judged by the new
    // selection.
    SendMessageW(dialog(), WM_COMMAND, IDCANCEL, 0);
  }
  // Unticked, Replace All replaces everywhere.
  set_selection(DPos(0, 0), DPos(1, 1));
  manager_.open_dialog();
  CheckDlgButton(dialog(), IDC_IN_SELECTION, BST_UNCHECKED);
  press(IDC_REPLACE_ALL, L"ab", kPlain, L"x");
  EXPECT_EQ(text(), L"x x\nx");
}

TEST_F(FindOptions, ReplaceOpensWithTheReplacementFieldReady) {
  set_text(L"key=1");
  set_selection(DPos(0, 0), DPos(3, 0));
  // Gives the dialog a replacement text to remember. The find also selects the "1", which is why
  // "key" has to be selected again below.
  press(IDC_FIND_NEXT, L"1", kPlain, L"old");
  SendMessageW(dialog(), WM_COMMAND, IDCANCEL, 0);
  set_selection(DPos(0, 0), DPos(3, 0));
  manager_.open_replace_dialog();
  ASSERT_NE(dialog(), nullptr);
  HWND replace = GetDlgItem(dialog(), IDC_REPLACE_TEXT);
  EXPECT_EQ(GetFocus(), replace);
  // Neither 9 is an expected answer, so a field that does not fill them in fails the checks. The
  // range 0 to 3 is the whole of "old", ready to be typed over.
  DWORD start = 9, end = 9;
  SendMessageW(replace, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
               reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 0u);
  EXPECT_EQ(end, 3u);
  // The find field is filled as Find fills it: from the selection.
  wchar_t find[16] = {};
  GetDlgItemTextW(dialog(), IDC_FIND_TEXT, find, 16);
  // The selected "key" wins over "1", the text last searched for.
  EXPECT_STREQ(find, L"key");
  // Asked again while open: the replacement field again.
  SetFocus(GetDlgItem(dialog(), IDC_FIND_TEXT));
  // The focus was moved to the find field first, so the check below cannot pass on focus left from
  // the first opening.
  manager_.open_replace_dialog();
  EXPECT_EQ(GetFocus(), replace);
}

TEST_F(FindOptions, WholeWordAndWrapAroundAreKeptInTheSettingsFile) {
  // Declared first and so destroyed last, after the objects that use the settings file in it.
  lumora_test::TempDir dir;
  const std::wstring settings = dir / L"lumora.ini";
  {
    // This one lives only to the end of the block, so the second ConfigManager is built after it
    // is gone and has to take the options from the file.
    lumora::ConfigManager cfg(settings.c_str(), dir.path().c_str());
    // The defaults: whole words off, wrap-around on.
    const lumora::SearchOptions defaults = lumora::read_search_options(cfg.settings());
    EXPECT_FALSE(defaults.whole_word);
    EXPECT_TRUE(defaults.wrap_around);
    manager_.load_settings(cfg.settings());
    manager_.open_dialog();
    EXPECT_EQ(IsDlgButtonChecked(dialog(), IDC_WHOLE_WORD), BST_UNCHECKED);
    EXPECT_EQ(IsDlgButtonChecked(dialog(), IDC_WRAP_AROUND), BST_CHECKED);
    // The mode lacks kWrap, so press unticks that box. The text is empty and nothing can be found;
    // the press is there to hand the boxes' state to the manager before it saves.
    press(IDC_FIND_NEXT, L"a", kWholeWord);  // wrap-around off now
    manager_.save_settings(cfg.settings());
  }
  lumora::ConfigManager cfg(settings.c_str(), dir.path().c_str());
  const lumora::SearchOptions options = lumora::read_search_options(cfg.settings());
  EXPECT_TRUE(options.whole_word);
  EXPECT_FALSE(options.wrap_around);
  // A second manager has seen none of the first one's presses, so what its dialog shows comes from
  // the settings loaded into it.
  lumora::SearchManager other(main_, edit_);
  other.load_settings(cfg.settings());
  other.open_dialog();
  EXPECT_EQ(IsDlgButtonChecked(other.hwnd(), IDC_WHOLE_WORD), BST_CHECKED);
  EXPECT_EQ(IsDlgButtonChecked(other.hwnd(), IDC_WRAP_AROUND), BST_UNCHECKED);
}

}  // namespace
}  // namespace search_test
