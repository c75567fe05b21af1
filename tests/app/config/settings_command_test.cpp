// The main window's Settings command in this process, over the settings file
// beside the test program: after a confirmed dialog the Document Type menu
// is filled anew as it next opens, and the type of the open file is chosen
// again; a cancelled one leaves both as they were.
#include "app/main/lumora_wnd.h"
#include "app/res/resource_ids.h"
#include "tests/app/config/settings_dialog_steps.h"
#include "tests/support/temp_dir.h"
#include "tests/support/window_steps.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <string>

namespace lumora_test {
namespace {

// The last item of a menu and whether it carries the check mark.
std::wstring last_item(HMENU menu, bool* checked) {
  wchar_t text[64] = {};
  MENUITEMINFOW info = {};
  info.cbSize = sizeof info;
  info.fMask = MIIM_STRING | MIIM_STATE;
  info.dwTypeData = text;
  info.cch = 64;
  GetMenuItemInfoW(menu, GetMenuItemCount(menu) - 1, TRUE, &info);
  *checked = (info.fState & MFS_CHECKED) != 0;
  return text;
}

TEST(SettingsCommand, AConfirmedDialogRebuildsTheTypeMenuAndChoosesTheFilesTypeAgain) {
  zevo::String built_in;
  built_in.load_resource(IDS_DEFAULT_DOCTYPE);
  struct Case {
    int button;
    const wchar_t* type;  // of the file afterwards
    int menu_items;       // the default settings file's 14 types and the built-in one
  } cases[] = {{IDCANCEL, built_in.c_str(), 15}, {IDOK, L"Markdown", 16}};
  wchar_t cwd[MAX_PATH] = {};
  GetCurrentDirectoryW(MAX_PATH, cwd);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    DeleteFileW(settings_beside_program().c_str());
    TempDir dir;
    ASSERT_TRUE(dir.write_file(L"notes.md", "# notes\n"));
    {
      lumora::LumoraWnd w;
      ASSERT_TRUE(w.start_up(zevo::Path((dir / L"notes.md").c_str()), 0, -1));
      w.show_up();
      pump_messages();
      ASSERT_STREQ(w.config().current().name.c_str(), built_in.c_str());
      HMENU view = GetSubMenu(GetMenu(w.hwnd()), MENU_POS_VIEW);
      HMENU types = GetSubMenu(view, MENU_POS_DOCUMENT_TYPE);
      ASSERT_NE(types, nullptr);
      // Filled as it opens, from the types as they are at that moment.
      auto open_types = [&] {
        SendMessageW(w.hwnd(), WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(types),
                     MAKELPARAM(MENU_POS_DOCUMENT_TYPE, FALSE));
      };
      open_types();
      ASSERT_EQ(GetMenuItemCount(types), 15);
      DialogDriver driver({{&is_settings_dialog,
                            [&](HWND d) {
                              command(d, IDC_DOCTYPE_ADD);
                              press(d, c.button);
                            }},
                           name_new_type(L"Markdown", L"md")});
      SendMessageW(w.hwnd(), WM_COMMAND, IDM_SETTINGS, 0);
      EXPECT_TRUE(driver.acted());
      EXPECT_STREQ(w.config().current().name.c_str(), c.type);
      open_types();
      EXPECT_EQ(GetMenuItemCount(types), c.menu_items);
      bool checked = false;
      const std::wstring last = last_item(types, &checked);
      // The sixteenth type: past the ten with an access key.
      EXPECT_EQ(last == L"16 Markdown", c.button == IDOK) << testing::PrintToString(last);
      EXPECT_EQ(checked, c.button == IDOK);
    }
    pump_messages();
    SetCurrentDirectoryW(cwd);
  }
  DeleteFileW(settings_beside_program().c_str());
}

std::wstring position_part(const lumora::LumoraWnd& w) {
  wchar_t text[64] = {};
  HWND bar = w.status_bar().hwnd();
  if (LOWORD(SendMessageW(bar, SB_GETTEXTLENGTHW, 0, 0)) >= 64) return L"<long>";
  SendMessageW(bar, SB_GETTEXTW, 0, reinterpret_cast<LPARAM>(text));
  return text;
}

// Counting columns by letters or by positions shows at once, without waiting
// for the caret to move.
TEST(SettingsCommand, AChangedColumnCountingShowsInTheStatusBarAtOnce) {
  DeleteFileW(settings_beside_program().c_str());
  wchar_t cwd[MAX_PATH] = {};
  GetCurrentDirectoryW(MAX_PATH, cwd);
  {
    TempDir dir;
    ASSERT_TRUE(dir.write_file(L"tab.txt", "\tx\r\n"));
    lumora::LumoraWnd w;
    ASSERT_TRUE(w.start_up(zevo::Path((dir / L"tab.txt").c_str()), 0, -1));
    w.show_up();
    pump_messages();
    w.edit().view()->cursor()->move_cur(scrivel::DPos(2, 0), false);
    pump_messages();
    const std::wstring before = position_part(w);
    const bool by_letters = w.config().count_uni;
    DialogDriver driver({{&is_settings_dialog, [&](HWND d) {
                            const int other = by_letters ? IDC_COUNT_POSITIONS : IDC_COUNT_LETTERS;
                            CheckRadioButton(d, IDC_COUNT_LETTERS, IDC_COUNT_POSITIONS, other);
                            command(d, other);
                            press(d, IDOK);
                          }}});
    SendMessageW(w.hwnd(), WM_COMMAND, IDM_SETTINGS, 0);
    EXPECT_TRUE(driver.acted());
    ASSERT_NE(w.config().count_uni, by_letters);
    // After the tab and the "x": letter 3, or position 2 past the tab stop.
    const std::wstring letters = L"(1,3)";
    const std::wstring positions =
        L"(1," + std::to_wstring(w.config().current().vc.tab_step + 2) + L")";
    EXPECT_EQ(before, by_letters ? letters : positions);
    EXPECT_EQ(position_part(w), by_letters ? positions : letters);
  }
  pump_messages();
  SetCurrentDirectoryW(cwd);
  DeleteFileW(settings_beside_program().c_str());
}

}  // namespace
}  // namespace lumora_test
