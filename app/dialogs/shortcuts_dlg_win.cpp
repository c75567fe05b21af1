#include "app/dialogs/shortcuts_dlg_win.h"

#include "app/res/resource_ids.h"
#include "base/win/list_view.h"

#include <commctrl.h>
#include <windows.h>

#include <string>

namespace lumora {

namespace {

void add_items(HMENU menu, std::vector<std::wstring>& above, std::vector<MenuItemPath>& out) {
  const int count = GetMenuItemCount(menu);
  for (int i = 0; i < count; ++i) {
    wchar_t text[256] = L"";
    MENUITEMINFOW info = {};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE | MIIM_STRING | MIIM_SUBMENU;
    info.dwTypeData = text;
    info.cch = 256;
    if (!GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info) || (info.fType & MFT_SEPARATOR))
      continue;
    above.push_back(text);
    if (info.hSubMenu)
      add_items(info.hSubMenu, above, out);
    else
      out.push_back({above});
    above.pop_back();
  }
}

// Sizes the column to its widest text, or to at_least when that is wider.
void fit_column(HWND list, int column, int at_least) {
  ListView_SetColumnWidth(list, column, LVSCW_AUTOSIZE);
  if (ListView_GetColumnWidth(list, column) < at_least)
    ListView_SetColumnWidth(list, column, at_least);
}

}  // namespace

std::vector<MenuItemPath> menu_item_paths(HMENU menu) {
  std::vector<MenuItemPath> out;
  std::vector<std::wstring> above;
  if (menu) add_items(menu, above, out);
  return out;
}

ShortcutsDlg::ShortcutsDlg(HMENU menu) : DlgImpl(IDD_SHORTCUTS), menu_(menu) {}

void ShortcutsDlg::on_init() {
  HWND list = GetDlgItem(hwnd(), IDC_SHORTCUTS_LIST);
  RECT client = {};
  GetClientRect(list, &client);
  // A third of the width for the keys ("Ctrl+Shift+S"), the rest for the
  // menu path, less a scroll bar's width.
  const int width = client.right - GetSystemMetrics(SM_CXVSCROLL);
  zevo::add_list_column(list, 0, IDS_SHORTCUTS_COLUMN_KEYS, width / 3);
  zevo::add_list_column(list, 1, IDS_SHORTCUTS_COLUMN_COMMAND, width - width / 3);
  ListView_SetExtendedListViewStyle(list, LVS_EX_FULLROWSELECT);
  int row = 0;
  for (ShortcutRow& r :
       shortcut_rows(menu_item_paths(menu_), zevo::string_table_text(IDS_SHORTCUTS_MORE))) {
    LVITEMW item = {};
    item.mask = LVIF_TEXT;
    item.iItem = row;
    item.pszText = &r.keys[0];
    const int at = ListView_InsertItem(list, &item);
    if (at < 0) break;
    ListView_SetItemText(list, at, 1, &r.command[0]);
    ++row;
  }
  // Each column as wide as its widest text, where that is more: in Japanese
  // "Ctrl+BackSpace, Ctrl+Delete" needs 156 px of a third of 444.
  fit_column(list, 0, width / 3);
  fit_column(list, 1, width - ListView_GetColumnWidth(list, 0));
  ListView_SetItemState(list, 0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  SetFocus(list);
}

}  // namespace lumora
