/*
 * Finds the menus, strings and dialog templates built into the running module by type, name and
 * language, and checks strings against expected texts. The string, menu and dialog readers go
 * through find_resource_data, which asks for one given language. Strings are decoded by hand from
 * their table block, while a menu is built by the platform, copied into MenuEntry values by
 * read_menu and destroyed again. The readers with an output parameter write to it after the lookup
 * has succeeded, so a failed call leaves the caller's value as it was.
 */
#include "tests/app/res/language_resources.h"

#include <gtest/gtest.h>

namespace lumora_test {

const void* find_resource_data(const wchar_t* type, const wchar_t* name, WORD language) {
  HMODULE module = GetModuleHandleW(nullptr);
  HRSRC found = FindResourceExW(module, type, name, language);
  if (!found) return nullptr;
  HGLOBAL loaded = LoadResource(module, found);
  // The pointer leads into the module's own resource data, so callers must not free or write to
  // it.
  return loaded ? LockResource(loaded) : nullptr;
}

bool load_string_in(WORD language, UINT id, std::wstring* text) {
  // A string-table block holds 16 counted strings: ids 16(n-1) to 16n-1
  // live in block n.
  const auto* entry = static_cast<const WCHAR*>(
      find_resource_data(RT_STRING, MAKEINTRESOURCEW(id / 16 + 1), language));
  if (!entry) return false;
  // Each string is a length word followed by that many characters, without a terminating null, so
  // 1 + length leads to the next one. Id 35 is in block 3 (35 / 16 + 1), behind three strings to
  // step over (35 % 16).
  for (UINT index = 0; index < id % 16; ++index)
    entry += 1 + *entry;
  // An unused slot of a block has length 0, so an empty string counts as missing.
  if (*entry == 0) return false;
  text->assign(entry + 1, *entry);
  return true;
}

bool load_menu_in(WORD language, UINT id, std::vector<MenuEntry>* items) {
  const void* data = find_resource_data(RT_MENU, MAKEINTRESOURCEW(id), language);
  if (!data) return false;
  HMENU menu = LoadMenuIndirectW(data);
  if (!menu) return false;
  *items = read_menu(menu);
  DestroyMenu(menu);
  return true;
}

const DLGTEMPLATE* dialog_template_in(WORD language, UINT id) {
  return static_cast<const DLGTEMPLATE*>(
      find_resource_data(RT_DIALOG, MAKEINTRESOURCEW(id), language));
}

bool japanese_locale() {
  wchar_t locale[64] = {};
  GetEnvironmentVariableW(L"LC_ALL", locale, ARRAYSIZE(locale));
  return std::wstring(locale).rfind(L"ja", 0) == 0;
}

std::vector<MenuEntry> read_menu(HMENU menu) {
  std::vector<MenuEntry> items;
  int count = GetMenuItemCount(menu);
  for (int position = 0; position < count; ++position) {
    wchar_t text[256] = {};
    MENUITEMINFOW info = {};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_FTYPE | MIIM_ID | MIIM_SUBMENU | MIIM_STRING;
    info.dwTypeData = text;
    info.cch = ARRAYSIZE(text);
    MenuEntry entry;
    if (GetMenuItemInfoW(menu, position, TRUE, &info)) {
      entry.separator = (info.fType & MFT_SEPARATOR) != 0;
      entry.text = text;
      if (info.hSubMenu) {
        entry.children = read_menu(info.hSubMenu);
      } else {
        entry.id = info.wID;
      }
    }
    // An item whose query failed is still added, with default values, so that an index in the
    // result equals the position in the menu.
    items.push_back(entry);
  }
  return items;
}

void expect_texts(const TextInBothLanguages* texts, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    const TextInBothLanguages& c = texts[i];
    std::wstring english, japanese;
    ASSERT_TRUE(load_string_in(kEnglish, c.id, &english)) << c.id;
    ASSERT_TRUE(load_string_in(kJapanese, c.id, &japanese)) << c.id;
    EXPECT_EQ(english, c.english);
    EXPECT_EQ(japanese, c.japanese);
  }
}

}  // namespace lumora_test
