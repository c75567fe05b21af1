// The modeless dialog itself: what it shows when it opens (the options and
// a find text taken from the selection), the keys it takes from the main
// window's loop, closing, and the two options in the settings file.
#include "app/config/config_manager.h"
#include "app/res/resource_ids.h"
#include "app/search/search_options.h"
#include "tests/app/search/search_fixture.h"
#include "tests/support/temp_dir.h"
#include "tests/support/window_steps.h"

#include <string>

namespace search_test {
namespace {

class SearchDialog : public SearchFixture {};

std::wstring item_text(HWND dialog, int id) {
  wchar_t buffer[256] = {};
  GetDlgItemTextW(dialog, id, buffer, 256);
  return buffer;
}

MSG key_message(HWND target, WPARAM key) {
  MSG msg = {};
  msg.hwnd = target;
  msg.message = WM_KEYDOWN;
  msg.wParam = key;
  msg.lParam = 1;
  return msg;
}

TEST_F(SearchDialog, OpensWithTheOptionsAndTheFindTextAllSelected) {
  set_text(L"ab ab");
  manager_.open_dialog();
  ASSERT_NE(dialog(), nullptr);
  EXPECT_TRUE(IsWindowVisible(dialog()));
  EXPECT_EQ(GetParent(dialog()), main_.hwnd());  // owned by the main window
  // The defaults: ignoring case, no regular expression.
  EXPECT_EQ(IsDlgButtonChecked(dialog(), IDC_IGNORE_CASE), BST_CHECKED);
  EXPECT_EQ(IsDlgButtonChecked(dialog(), IDC_REGEXP), BST_UNCHECKED);
  EXPECT_EQ(item_text(dialog(), IDC_FIND_TEXT), L"");

  press(IDC_FIND_NEXT, L"ab", kRegexp, L"x");
  const HWND first = dialog();
  manager_.open_dialog();  // already open: the same window
  EXPECT_EQ(dialog(), first);
  SendMessageW(dialog(), WM_COMMAND, IDCANCEL, 0);
  EXPECT_FALSE(IsWindow(first));

  // Reopened with an empty selection: the last texts and options.
  set_selection(DPos(5, 0), DPos(5, 0));
  manager_.open_dialog();
  EXPECT_EQ(item_text(dialog(), IDC_FIND_TEXT), L"ab");
  EXPECT_EQ(item_text(dialog(), IDC_REPLACE_TEXT), L"x");
  EXPECT_EQ(IsDlgButtonChecked(dialog(), IDC_IGNORE_CASE), BST_UNCHECKED);
  EXPECT_EQ(IsDlgButtonChecked(dialog(), IDC_REGEXP), BST_CHECKED);
  DWORD start = 9, end = 9;
  SendDlgItemMessageW(dialog(), IDC_FIND_TEXT, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                      reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 0u);
  EXPECT_EQ(end, 2u);
  EXPECT_EQ(GetFocus(), GetDlgItem(dialog(), IDC_FIND_TEXT));
}

// The find text a new dialog shows for a selection of one line: the
// selection, unless it is a match of the current search as a whole.
TEST_F(SearchDialog, TakesTheFindTextFromTheSelection) {
  struct Case {
    DPos anchor, caret;
    const wchar_t* shown;
  };
  const Case cases[] = {
      {{4, 0}, {4, 0}, L"b+"},   // no selection: the last pattern
      {{0, 1}, {2, 1}, L"cd"},   // one line
      {{2, 1}, {0, 1}, L"cd"},   // either way round
      {{1, 1}, {1, 2}, L"b+"},   // several lines: a range, not a text to find
      {{2, 1}, {1, 2}, L"b+"},   // beginning with the break
      {{1, 0}, {3, 0}, L"b+"},   // "bb" is a match of the pattern
      {{0, 0}, {3, 0}, L"abb"},  // holds a match, but is none
  };

  set_text(L"abb\ncd\nef");
  press(IDC_FIND_NEXT, L"b+", kRegexp);
  SendMessageW(dialog(), WM_COMMAND, IDCANCEL, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.anchor) + " " + testing::PrintToString(c.caret));
    set_selection(c.anchor, c.caret);
    manager_.open_dialog();
    EXPECT_EQ(item_text(dialog(), IDC_FIND_TEXT), c.shown);
    SendMessageW(dialog(), WM_COMMAND, IDCANCEL, 0);
  }
}

// The main window's loop hands every message to pre_translate first: the
// dialog takes its own keys (Enter presses Find, the default button;
// Escape closes it) and leaves everything else.
TEST_F(SearchDialog, PreTranslateRoutesTheDialogsKeysToIt) {
  set_text(L"xb b");
  manager_.open_dialog();
  SetDlgItemTextW(dialog(), IDC_FIND_TEXT, L"b");
  MSG enter = key_message(GetDlgItem(dialog(), IDC_FIND_TEXT), VK_RETURN);
  EXPECT_TRUE(manager_.pre_translate(&enter));
  EXPECT_EQ(anchor(), DPos(1, 0));
  EXPECT_EQ(caret(), DPos(2, 0));
  EXPECT_TRUE(manager_.pre_translate(&enter));
  EXPECT_EQ(anchor(), DPos(3, 0));

  MSG elsewhere = key_message(edit_.hwnd(), L'A');
  EXPECT_FALSE(manager_.pre_translate(&elsewhere));

  const HWND shown = dialog();
  MSG escape = key_message(GetDlgItem(dialog(), IDC_FIND_TEXT), VK_ESCAPE);
  EXPECT_TRUE(manager_.pre_translate(&escape));
  lumora_test::pump_messages();
  EXPECT_EQ(dialog(), nullptr);
  EXPECT_FALSE(IsWindow(shown));
  EXPECT_FALSE(manager_.pre_translate(&escape));  // no dialog: nothing taken
  EXPECT_TRUE(recorder_.messages.empty());
}

TEST_F(SearchDialog, EndingTheManagerEndsItsDialog) {
  HWND shown = nullptr;
  {
    lumora::SearchManager other(main_, edit_);
    other.open_dialog();
    shown = other.hwnd();
    ASSERT_NE(shown, nullptr);
  }
  EXPECT_FALSE(IsWindow(shown));
}

// The two options are read from and written to the settings section the
// configuration manager names, whatever section its file was left on, with
// the keys it reads itself; a missing file gives the defaults.
TEST_F(SearchDialog, OptionsGoThroughTheSettingsFile) {
  lumora_test::TempDir dir;
  const std::wstring settings = dir / L"lumora.ini";
  {
    lumora::ConfigManager cfg(settings.c_str(), dir.path().c_str());
    manager_.load_settings(cfg.settings());
    manager_.open_dialog();
    EXPECT_EQ(IsDlgButtonChecked(dialog(), IDC_IGNORE_CASE), BST_CHECKED);
    EXPECT_EQ(IsDlgButtonChecked(dialog(), IDC_REGEXP), BST_UNCHECKED);
    press(IDC_FIND_NEXT, L"a", kRegexp);  // case-sensitive now
    manager_.save_settings(cfg.settings());
  }
  lumora::ConfigManager cfg(settings.c_str(), dir.path().c_str());
  const lumora::SearchOptions options = lumora::read_search_options(cfg.settings());
  EXPECT_FALSE(options.ignore_case);
  EXPECT_TRUE(options.use_regexp);

  lumora::SearchManager other(main_, edit_);
  other.load_settings(cfg.settings());
  other.open_dialog();
  EXPECT_EQ(IsDlgButtonChecked(other.hwnd(), IDC_IGNORE_CASE), BST_UNCHECKED);
  EXPECT_EQ(IsDlgButtonChecked(other.hwnd(), IDC_REGEXP), BST_CHECKED);
}

}  // namespace
}  // namespace search_test
