// The Help menu's dialogs from the program's resources, in the language of
// the test's locale: the About box's version, licence and third-party
// notices (the whole text, past an edit control's default 32 K), and the
// shortcuts list, which shows every key of the main window's menu, each
// text whole in its column.
#include "app/dialogs/about_dlg_win.h"
#include "app/dialogs/shortcut_rows.h"
#include "app/dialogs/shortcuts_dlg_win.h"
#include "app/res/resource_ids.h"
#include "base/string.h"
#include "tests/app/dialogs/dialog_driver.h"

#include <commctrl.h>
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

namespace lumora_test {
namespace {

std::wstring loaded(unsigned id) {
  zevo::String text;
  text.load_resource(id);
  return std::wstring(text.c_str(), text.length());
}

std::wstring list_text(HWND list, int row, int column) {
  wchar_t text[256] = L"";
  ListView_GetItemText(list, row, column, text, 256);
  return text;
}

TEST(AboutBox, ShowsTheVersionTheLicenceAndEveryNotice) {
  lumora::AboutDlg about(L"9.8.7");
  std::wstring version, notices;
  DialogDriver driver(IDC_ABOUT_NOTICES, [&](HWND dialog) {
    version = window_text(GetDlgItem(dialog, IDC_ABOUT_VERSION));
    notices = window_text(GetDlgItem(dialog, IDC_ABOUT_NOTICES));
    press(dialog, IDOK);
  });
  EXPECT_EQ(about.go_modal(nullptr), IDOK);
  ASSERT_TRUE(driver.acted());
  wchar_t want[128];
  swprintf(want, 128, loaded(IDS_ABOUT_VERSION).c_str(), L"9.8.7");
  EXPECT_EQ(version, want);
  EXPECT_EQ(notices.find(L"MIT License"), 0u) << "the licence comes first";
  for (const wchar_t* part :
       {L"Permission is hereby granted", L"K.Kosako", L"The nkf Project", L"MOZILLA PUBLIC LICENSE",
        L"mingw-w64 project", L"Source code: the Debian source package uchardet",
        L"https://gcc.gnu.org/"}) {
    SCOPED_TRACE(part);
    EXPECT_NE(notices.find(part), std::wstring::npos);
  }
  EXPECT_GT(notices.size(), 100000u) << "cut at the edit control's default limit";
  EXPECT_EQ(notices.find(L"\n"), notices.find(L"\r\n") + 1)
      << "the licence's LF shown as line ends";
}

TEST(ShortcutsList, ListsEveryKeyOfTheMainMenuThenTheKeysWithoutAnItem) {
  HMENU menu = LoadMenuW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDR_MAIN_MENU));
  ASSERT_TRUE(menu);
  const std::vector<lumora::ShortcutRow> want =
      lumora::shortcut_rows(lumora::menu_item_paths(menu), loaded(IDS_SHORTCUTS_MORE));
  // The menu's own text of Open, in the test's language.
  wchar_t open_text[128] = L"";
  GetMenuStringW(menu, IDM_OPEN, open_text, 128, MF_BYCOMMAND);
  std::vector<std::wstring> keys, commands;
  {
    lumora::ShortcutsDlg dialog(menu);
    DialogDriver driver(IDC_SHORTCUTS_LIST, [&](HWND d) {
      HWND list = GetDlgItem(d, IDC_SHORTCUTS_LIST);
      for (int row = 0; row < ListView_GetItemCount(list); ++row) {
        keys.push_back(list_text(list, row, 0));
        commands.push_back(list_text(list, row, 1));
      }
      press(d, IDOK);
    });
    EXPECT_EQ(dialog.go_modal(nullptr), IDOK);
    ASSERT_TRUE(driver.acted());
  }
  DestroyMenu(menu);
  ASSERT_EQ(keys.size(), want.size());
  ASSERT_GT(keys.size(), 20u);
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(keys[i], want[i].keys);
    EXPECT_EQ(commands[i], want[i].command);
  }
  // Open's row: its keys and the File menu's label before its own.
  const std::wstring open_label = lumora::menu_label(open_text);
  bool found = false;
  for (size_t i = 0; i < keys.size(); ++i)
    if (keys[i] == L"Ctrl+O") {
      found = true;
      EXPECT_EQ(commands[i].substr(commands[i].size() - open_label.size()), open_label);
      EXPECT_NE(commands[i].find(L" > "), std::wstring::npos);
    }
  EXPECT_TRUE(found) << "no row for Ctrl+O";
  EXPECT_EQ(keys.back(), L"Esc");
}

// The Japanese list once cut "Ctrl+BackSpace, Ctrl+Delete" to
// "Ctrl+BackSpace, Ctrl+..." in a keys column of a third of the width.
TEST(ShortcutsList, ShowsEveryTextWholeInItsColumn) {
  HMENU menu = LoadMenuW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDR_MAIN_MENU));
  ASSERT_TRUE(menu);
  int rows = 0;
  {
    lumora::ShortcutsDlg dialog(menu);
    DialogDriver driver(IDC_SHORTCUTS_LIST, [&](HWND d) {
      HWND list = GetDlgItem(d, IDC_SHORTCUTS_LIST);
      rows = ListView_GetItemCount(list);
      for (int column = 0; column < 2; ++column) {
        const int width = ListView_GetColumnWidth(list, column);
        for (int row = 0; row < rows; ++row) {
          const std::wstring text = list_text(list, row, column);
          // The list's margins beside a cell's text: 6 px on either side.
          EXPECT_LE(ListView_GetStringWidth(list, text.c_str()) + 12, width)
              << "column " << column << ", row " << row;
        }
      }
      press(d, IDOK);
    });
    EXPECT_EQ(dialog.go_modal(nullptr), IDOK);
    ASSERT_TRUE(driver.acted());
  }
  DestroyMenu(menu);
  EXPECT_GT(rows, 20);
}

}  // namespace
}  // namespace lumora_test
