// The texts of the menu items made at run time: number access keys for the
// first ten of a list, a name's "&" shown as itself, and the wrap item
// naming its width (the program's string table compiled in, English).
#include "app/config/menu_item_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::wstring text_of(const zevo::String& s) {
  return std::wstring(s.c_str(), s.length());
}

TEST(MenuItemText, TheFirstTenItemsHaveANumberKeyAndTheRestANumber) {
  const struct {
    int position;
    const wchar_t* name;
    const wchar_t* text;
  } cases[] = {
      {0, L"C:\\notes\\a.txt", L"&1 C:\\notes\\a.txt"},
      {8, L"Java", L"&9 Java"},
      {9, L"CSS", L"1&0 CSS"},
      {10, L"HTML", L"11 HTML"},
      {19, L"x.txt", L"20 x.txt"},
      // The menu would take "&b" for the access key and hide the "&".
      {1, L"C:\\R&D\\a&&b.txt", L"&2 C:\\R&&D\\a&&&&b.txt"},
      {2, L"", L"&3 "},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(text_of(lumora::numbered_menu_text(c.position, c.name)), c.text) << c.position;
  }
}

TEST(MenuItemText, TheWrapItemNamesTheWidth) {
  const struct {
    int width;
    const wchar_t* text;
  } cases[] = {
      {80, L"&Wrap at 80 Letters\tCtrl+2"},
      {120, L"&Wrap at 120 Letters\tCtrl+2"},
      {1, L"&Wrap at 1 Letter\tCtrl+2"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(text_of(lumora::wrap_width_menu_text(c.width)), c.text) << c.width;
  }
}

}  // namespace
