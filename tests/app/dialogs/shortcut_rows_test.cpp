// The keyboard-shortcuts list's rows, made from the menu's texts in either
// language and the extra rows of keys without a menu item.
#include "app/dialogs/shortcut_rows.h"

#include <gtest/gtest.h>

namespace lumora {
namespace {

TEST(ShortcutRows, AMenuItemsLabelAndKeysComeFromItsText) {
  struct Case {
    const wchar_t* text;
    const wchar_t* label;
    const wchar_t* keys;
  } cases[] = {
      {L"&Open...\tCtrl+O", L"Open...", L"Ctrl+O"},
      {L"開く(&O)...\tCtrl+O", L"開く...", L"Ctrl+O"},
      {L"Find &Next\tF3", L"Find Next", L"F3"},
      {L"Insert Date&&&Time\tF5", L"Insert Date&Time", L"F5"},
      {L"Cut\tCtrl+&X", L"Cut", L"Ctrl+X"},
      {L"Zoom &In\tCtrl++", L"Zoom In", L"Ctrl++"},
      {L"&Settings...", L"Settings...", L""},
      {L"ステータス バー(&B)", L"ステータス バー", L""},
      // Brackets that do not mark an access key stay.
      {L"(no files)", L"(no files)", L""},
      {L"A (&&) B", L"A (&) B", L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(menu_label(c.text), c.label);
    EXPECT_EQ(menu_keys(c.text), c.keys);
  }
}

TEST(ShortcutRows, EveryItemWithKeysIsARowWithItsMenuPathThenTheExtraRows) {
  const std::vector<MenuItemPath> items = {
      {{L"&File", L"&Open...\tCtrl+O"}},
      {{L"&File", L"&Settings..."}},
      {{L"&View", L"&Zoom", L"Zoom &In\tCtrl++"}},
      {{}},
  };
  const std::vector<ShortcutRow> rows =
      shortcut_rows(items, L"Ctrl+Tab\tNext window\nno tab here\nEsc\tStop");
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0].keys, L"Ctrl+O");
  EXPECT_EQ(rows[0].command, L"File > Open...");
  EXPECT_EQ(rows[1].keys, L"Ctrl++");
  EXPECT_EQ(rows[1].command, L"View > Zoom > Zoom In");
  EXPECT_EQ(rows[2].keys, L"Ctrl+Tab");
  EXPECT_EQ(rows[2].command, L"Next window");
  EXPECT_EQ(rows[3].keys, L"Esc");
  EXPECT_EQ(rows[3].command, L"Stop");
}

}  // namespace
}  // namespace lumora
