// The keys the main menu shows, in both languages: beside each command the
// accelerator table gives a key, one of its keys (or the system's own), and
// in each menu an access key of its own for each item.
#include "app/res/resource_ids.h"
#include "tests/app/res/language_resources.h"

#include <gtest/gtest.h>

#include <cwctype>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <windows.h>

namespace lumora_test {
namespace {

// A key of the table as a menu writes it: "Ctrl+Shift+S", "Shift+F3",
// "Ctrl++".
std::wstring key_text(const ACCEL& entry) {
  std::wstring text;
  if (entry.fVirt & FCONTROL) text += L"Ctrl+";
  if (entry.fVirt & FSHIFT) text += L"Shift+";
  if (entry.fVirt & FALT) text += L"Alt+";
  const WORD key = entry.key;
  if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) {
    text += static_cast<wchar_t>(key);
  } else if (key >= VK_F1 && key <= VK_F24) {
    text += L"F" + std::to_wstring(key - VK_F1 + 1);
  } else {
    const std::map<WORD, const wchar_t*> names = {
        {VK_OEM_PLUS, L"+"}, {VK_OEM_MINUS, L"-"},    {VK_INSERT, L"Ins"},
        {VK_DELETE, L"Del"}, {VK_RETURN, L"Enter"},   {VK_TAB, L"Tab"},
        {VK_ADD, L"Num +"},  {VK_SUBTRACT, L"Num -"}, {VK_NUMPAD0, L"Num 0"},
    };
    auto name = names.find(key);
    text += name == names.end() ? L"?" : name->second;
  }
  return text;
}

// The texts of every key the table gives each command.
std::map<UINT, std::set<std::wstring>> table_keys() {
  std::map<UINT, std::set<std::wstring>> keys;
  HACCEL table =
      LoadAcceleratorsW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDR_MAIN_ACCELERATORS));
  std::vector<ACCEL> entries(CopyAcceleratorTableW(table, nullptr, 0));
  CopyAcceleratorTableW(table, entries.data(), static_cast<int>(entries.size()));
  for (const ACCEL& entry : entries)
    keys[entry.cmd].insert(key_text(entry));
  return keys;
}

// Keys that work without the table: Exit is the window's close (Alt+F4),
// Delete the edit control's own key.
const std::map<UINT, std::wstring> kKeysOutsideTheTable = {{IDM_EXIT, L"Alt+F4"},
                                                           {IDM_DELETE, L"Del"}};

std::wstring shortcut_text(const std::wstring& text) {
  size_t tab = text.find(L'\t');
  return tab == std::wstring::npos ? std::wstring() : text.substr(tab + 1);
}

// The access keys of a text: each letter after a single "&" ("&&" shows
// one), upper-cased.
std::vector<wchar_t> access_keys(const std::wstring& text) {
  std::vector<wchar_t> keys;
  for (size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != L'&') continue;
    if (text[i + 1] != L'&') keys.push_back(static_cast<wchar_t>(std::towupper(text[i + 1])));
    ++i;
  }
  return keys;
}

void expect_shown_keys(const std::vector<MenuEntry>& items,
                       const std::map<UINT, std::set<std::wstring>>& keys) {
  for (const MenuEntry& item : items) {
    if (!item.children.empty()) {
      expect_shown_keys(item.children, keys);
      continue;
    }
    if (item.separator || item.id == 0) continue;
    SCOPED_TRACE(testing::Message()
                 << "command " << item.id << " " << testing::PrintToString(item.text));
    std::set<std::wstring> allowed;
    auto in_table = keys.find(item.id);
    if (in_table != keys.end()) allowed = in_table->second;
    auto outside = kKeysOutsideTheTable.find(item.id);
    if (outside != kKeysOutsideTheTable.end()) allowed.insert(outside->second);
    const std::wstring shown = shortcut_text(item.text);
    if (allowed.empty()) {
      EXPECT_EQ(shown, L"");
    } else {
      EXPECT_EQ(allowed.count(shown), 1u) << "shown: " << testing::PrintToString(shown);
    }
  }
}

TEST(MenuKeys, EachCommandWithAKeyShowsOneOfItsKeysAndNoOtherShowsAny) {
  const std::map<UINT, std::set<std::wstring>> keys = table_keys();
  ASSERT_FALSE(keys.empty());
  for (WORD language : {kEnglish, kJapanese}) {
    SCOPED_TRACE(language);
    std::vector<MenuEntry> items;
    ASSERT_TRUE(load_menu_in(language, IDR_MAIN_MENU, &items));
    expect_shown_keys(items, keys);
  }
}

void expect_own_access_keys(const std::vector<MenuEntry>& items, const std::wstring& menu) {
  std::map<wchar_t, std::wstring> taken;
  for (const MenuEntry& item : items) {
    if (item.separator) continue;
    const std::vector<wchar_t> keys = access_keys(item.text);
    EXPECT_LE(keys.size(), 1u) << testing::PrintToString(item.text);
    for (wchar_t key : keys) {
      auto [other, fresh] = taken.emplace(key, item.text);
      EXPECT_TRUE(fresh) << "in " << testing::PrintToString(menu) << ": "
                         << testing::PrintToString(item.text) << " and "
                         << testing::PrintToString(other->second);
    }
    if (!item.children.empty()) expect_own_access_keys(item.children, item.text);
  }
}

TEST(MenuKeys, EachItemOfAMenuHasAnAccessKeyOfItsOwn) {
  for (WORD language : {kEnglish, kJapanese}) {
    SCOPED_TRACE(language);
    std::vector<MenuEntry> items;
    ASSERT_TRUE(load_menu_in(language, IDR_MAIN_MENU, &items));
    expect_own_access_keys(items, L"the menu bar");
  }
}

}  // namespace
}  // namespace lumora_test
