// ConfigManager's menus: the Recent Files and Document Type submenus.
#include "app/config/config_manager.h"
#include "tests/app/config/config_fixture.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using lumora::ConfigManager;
using lumora_test::ConfigFolder;

struct Item {
  UINT id, state, type;
  std::wstring text;
};

Item item_at(HMENU menu, int position) {
  wchar_t text[256] = L"";
  MENUITEMINFOW info = {};
  info.cbSize = sizeof info;
  info.fMask = MIIM_ID | MIIM_STATE | MIIM_TYPE;
  info.dwTypeData = text;
  info.cch = 255;
  GetMenuItemInfoW(menu, position, TRUE, &info);
  return Item{info.wID, info.fState, info.fType, text};
}

TEST(ConfigMenu, RecentFilesShowUpToTheCountOrNoFiles) {
  ConfigFolder folder;
  auto cfg = folder.open();
  HMENU menu = CreatePopupMenu();
  AppendMenuW(menu, MF_STRING, 1, L"old item");
  cfg->set_up_mru_menu(menu, 40200);
  ASSERT_EQ(1, GetMenuItemCount(menu));
  EXPECT_EQ(L"(no files)", item_at(menu, 0).text);
  EXPECT_TRUE(item_at(menu, 0).state & MFS_GRAYED);

  for (const wchar_t* p : {L"C:\\a", L"C:\\b", L"C:\\c", L"C:\\d", L"C:\\e", L"C:\\f"})
    cfg->add_mru(p);
  cfg->set_up_mru_menu(menu, 40200);
  ASSERT_EQ(4, GetMenuItemCount(menu));  // the default count
  EXPECT_EQ(L"&1 C:\\f", item_at(menu, 0).text);
  EXPECT_EQ(40203u, item_at(menu, 3).id);
  EXPECT_EQ(L"&4 C:\\c", item_at(menu, 3).text);

  cfg->mru_num = 0;
  cfg->set_up_mru_menu(menu, 40200);
  ASSERT_EQ(1, GetMenuItemCount(menu));
  EXPECT_EQ(L"(no files)", item_at(menu, 0).text);
  DestroyMenu(menu);
}

TEST(ConfigMenu, DocumentTypesWithTheCurrentOneChecked) {
  ConfigFolder folder;
  auto cfg = folder.open();
  cfg->set_doctype_by_filename(L"C:\\x.java");
  HMENU menu = CreatePopupMenu();
  cfg->set_up_doctype_menu(menu, 40300);
  ASSERT_EQ(cfg->doctype_count(), GetMenuItemCount(menu));
  EXPECT_EQ(L"&1 (default)", item_at(menu, 0).text);
  EXPECT_EQ(L"15 UnicodeText", item_at(menu, 14).text);
  EXPECT_EQ(40314u, item_at(menu, 14).id);
  EXPECT_TRUE(item_at(menu, 0).type & MFT_RADIOCHECK);
  for (int p = 0; p < GetMenuItemCount(menu); ++p)
    EXPECT_EQ(p == 4, (item_at(menu, p).state & MFS_CHECKED) != 0) << p;

  cfg->set_doctype_by_menu(6, menu);
  EXPECT_STREQ(L"CSS", cfg->current().name.c_str());
  EXPECT_TRUE(item_at(menu, 6).state & MFS_CHECKED);
  EXPECT_FALSE(item_at(menu, 4).state & MFS_CHECKED);

  cfg->set_doctype_by_menu(99, menu);  // outside: marks cleared, current kept
  EXPECT_STREQ(L"CSS", cfg->current().name.c_str());
  EXPECT_FALSE(item_at(menu, 6).state & MFS_CHECKED);

  cfg->check_doctype_menu(menu, 2);
  EXPECT_TRUE(item_at(menu, 2).state & MFS_CHECKED);
  EXPECT_STREQ(L"CSS", cfg->current().name.c_str());
  DestroyMenu(menu);
}

// The Document Type menu as it opens: filled the first time and again only
// after the types change, its check mark on the current type every time.
TEST(ConfigMenu, TheDocumentTypeMenuIsFilledAsItOpensAndAgainAfterTheTypesChange) {
  ConfigFolder folder;
  auto cfg = folder.open();
  HMENU menu = CreatePopupMenu();
  AppendMenuW(menu, MF_STRING, 0, L"placeholder");
  // Not filled yet: a check mark for it waits for the opening.
  cfg->set_doctype_by_filename(L"C:\\x.java");
  cfg->check_doctype_menu(menu, 0);
  EXPECT_FALSE(item_at(menu, 0).state & MFS_CHECKED);

  cfg->open_doctype_menu(menu, 40300);
  ASSERT_EQ(cfg->doctype_count(), GetMenuItemCount(menu));
  EXPECT_EQ(L"&5 Java", item_at(menu, 4).text);
  EXPECT_TRUE(item_at(menu, 4).state & MFS_CHECKED);

  // Opened again with the same types: the items stay (the marker shows it),
  // the mark moves to a type made current without the menu.
  ModifyMenuW(menu, 0, MF_BYPOSITION | MF_STRING, 40300, L"marker");
  cfg->set_doctype_by_filename(L"C:\\x.html");
  cfg->open_doctype_menu(menu, 40300);
  EXPECT_EQ(L"marker", item_at(menu, 0).text);
  for (int p = 0; p < GetMenuItemCount(menu); ++p)
    EXPECT_EQ(p == 5, (item_at(menu, p).state & MFS_CHECKED) != 0) << p;

  // The types replaced (the settings dialog): the next opening fills again.
  ConfigManager::DocTypes types;
  types.push_back(std::make_unique<ConfigManager::DocType>());
  types.push_back(std::make_unique<ConfigManager::DocType>());
  types.back()->name = L"Markdown";
  cfg->replace_doctypes_after_first(types);
  cfg->check_doctype_menu(menu, 1);  // the old items: left for the refill
  EXPECT_FALSE(item_at(menu, 1).state & MFS_CHECKED);
  cfg->open_doctype_menu(menu, 40300);
  ASSERT_EQ(2, GetMenuItemCount(menu));
  EXPECT_EQ(L"&1 (default)", item_at(menu, 0).text);
  EXPECT_EQ(L"&2 Markdown", item_at(menu, 1).text);
  EXPECT_TRUE(item_at(menu, 0).state & MFS_CHECKED);

  // Read again from the file: filled again.
  ModifyMenuW(menu, 0, MF_BYPOSITION | MF_STRING, 40300, L"marker");
  cfg->load_ini();
  cfg->open_doctype_menu(menu, 40300);
  EXPECT_EQ(cfg->doctype_count(), GetMenuItemCount(menu));
  EXPECT_EQ(L"&1 (default)", item_at(menu, 0).text);
  DestroyMenu(menu);
}

}  // namespace
