// The reopen dialog: the character sets offered for saving with the current
// one selected (the first when the current one is not offered), the chosen
// index after OK and the given one after Cancel, and why the file was read
// as it was.
#include "app/dialogs/reopen_dlg.h"

#include "app/res/resource_ids.h"
#include "tests/app/dialogs/dialog_driver.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

namespace lumora_test {
namespace {

constexpr int kKeep = -1;   // leave the selection
constexpr int kClear = -2;  // clear the selection

TEST(ReopenDlg, OffersTheWritableSetsAndReturnsTheChoiceOnlyAfterOk) {
  zevo::CharSetList list;
  const int first = list.index_of_filtered(zevo::CharSetList::kSave, 0);
  const int euc = list.find_index(-932), utf8n = list.find_index(65001);
  const int utf16be = list.find_index(-5);
  ASSERT_GE(euc, 0);
  struct Case {
    int index;   // the current file's
    int shown;   // selected at the start
    int pick;    // a list index, kKeep or kClear
    int button;  // IDOK or IDCANCEL
    int result;  // charset_index() afterwards
  } cases[] = {
      {euc, euc, utf16be, IDOK, utf16be},
      {utf8n, utf8n, utf16be, IDCANCEL, utf8n},
      {utf8n, utf8n, kKeep, IDOK, utf8n},
      // Not offered for saving, or no index of the list: the first entry.
      {0, first, kKeep, IDOK, first},
      {-1, first, kKeep, IDOK, first},
      {static_cast<int>(list.size()), first, utf16be, IDOK, utf16be},
      // Nothing selected when OK comes: the index given.
      {euc, euc, kClear, IDOK, euc},
  };
  std::vector<std::wstring> writable;
  for (unsigned i = 0; i < list.size(); ++i) {
    if (list[i].type & zevo::CharSetList::kSave) writable.push_back(list[i].long_name);
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "index " << c.index << ", pick " << c.pick);
    lumora::ReopenDlg dlg(list, c.index);
    std::vector<std::wstring> items;
    std::wstring selected;
    DialogDriver driver(IDC_CHARSET, [&](HWND dialog) {
      HWND combo = GetDlgItem(dialog, IDC_CHARSET);
      items = combo_items(combo);
      selected = combo_selection(combo);
      if (c.pick == kClear) SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
      if (c.pick >= 0)
        SendMessageW(combo, CB_SETCURSEL, list.filtered_position(zevo::CharSetList::kSave, c.pick),
                     0);
      press(dialog, c.button);
    });
    EXPECT_EQ(dlg.go_modal(nullptr), c.button);
    ASSERT_TRUE(driver.acted());
    EXPECT_EQ(items, writable);
    EXPECT_EQ(selected, list[c.shown].long_name);
    EXPECT_EQ(dlg.charset_index(), c.result);
  }
}

// Below the list the dialog says why the file was read as it was.
TEST(ReopenDlg, SaysWhyTheFileWasReadAsItWas) {
  zevo::CharSetList list;
  const wchar_t reason[] = L"UTF-8, by its byte-order mark";
  for (const wchar_t* given : {reason, L""}) {
    lumora::ReopenDlg dlg(list, list.find_index(-65001), given);
    wchar_t shown[128] = L"unread";
    DialogDriver driver(IDC_CHARSET, [&](HWND dialog) {
      GetDlgItemTextW(dialog, IDC_REOPEN_REASON, shown, 128);
      press(dialog, IDCANCEL);
    });
    EXPECT_EQ(dlg.go_modal(nullptr), IDCANCEL);
    ASSERT_TRUE(driver.acted());
    EXPECT_STREQ(given, shown);
  }
}

}  // namespace
}  // namespace lumora_test
