// The keyboard shortcuts (resource IDD_SHORTCUTS, Help > Keyboard
// Shortcuts): every key the main window's menu shows, with its command, and
// the keys of the text that have no menu item. Run with go_modal (owner).
#pragma once

#include "app/dialogs/shortcut_rows.h"
#include "base/win/dlg_impl.h"

#include <windows.h>

#include <vector>

namespace lumora {

// The items of menu and its submenus, in order.
std::vector<MenuItemPath> menu_item_paths(HMENU menu);

class ShortcutsDlg : public zevo::DlgImpl {
 public:
  explicit ShortcutsDlg(HMENU menu);  // the menu is read when the dialog opens

 protected:
  void on_init() override;

 private:
  HMENU menu_;  // not owned
};

}  // namespace lumora
