// The window side of ConfigManager: the construction beside the program (its
// string table and the screen's dots per inch), the settings dialog, the
// menus (Recent Files, Document Type) and the window rectangle it remembers.
#include "app/config/config_manager.h"

#include "app/config/config_dlg.h"
#include "app/config/layout_file.h"
#include "app/config/menu_item_text.h"
#include "app/config/settings_place.h"
#include "app/res/resource_ids.h"

#include <windows.h>

#include <algorithm>
#include <cwchar>
#include <vector>

namespace lumora {

namespace {

constexpr int kMruMenuWidth = 60;

// From the last item back: a deletion at the front moves every item after
// it, which for 10,000 document types made emptying the menu quadratic.
void delete_all_items(HMENU menu) {
  for (int n = GetMenuItemCount(menu); n > 0; --n)
    DeleteMenu(menu, static_cast<UINT>(n - 1), MF_BYPOSITION);
}

void insert_item(HMENU menu, UINT position, UINT id, const wchar_t* text, UINT type, UINT state) {
  MENUITEMINFOW item = {};
  item.cbSize = sizeof item;
  item.fMask = MIIM_ID | MIIM_TYPE | MIIM_STATE;
  item.fType = MFT_STRING | type;
  item.fState = state;
  item.wID = id;
  item.dwTypeData = const_cast<wchar_t*>(text);
  InsertMenuItemW(menu, position, TRUE, &item);
}

void set_item_state(HMENU menu, UINT position, UINT state) {
  MENUITEMINFOW item = {};
  item.cbSize = sizeof item;
  item.fMask = MIIM_STATE;
  item.fState = state;
  SetMenuItemInfoW(menu, position, TRUE, &item);
}

// The settings could not be written: said once in a run, with no owner
// window (the last write comes after the main window is gone), modal to the
// program's windows while they are there.
void tell_write_failed(const wchar_t* file_name) {
  zevo::String format, caption;
  format.load_resource(IDS_SETTINGS_WRITE_FAILED);
  caption.load_resource(IDS_APP_NAME);
  std::vector<wchar_t> text(static_cast<size_t>(format.length() + lstrlenW(file_name) + 1));
  std::swprintf(text.data(), text.size(), format.c_str(), file_name);
  MessageBoxW(nullptr, text.data(), caption.c_str(), MB_OK | MB_ICONWARNING | MB_TASKMODAL);
}

zevo::String program_settings_file(zevo::String* seed) {
  const SettingsPlace place = settings_place_of_program();
  // A folder that cannot be made shows at the first write, which is told.
  make_settings_folder(place);
  *seed = place.seed;
  return place.file;
}

}  // namespace

ConfigManager::ConfigManager() : logpixels_y_(screen_logpixels_y()) {
  ini_.set_file_name(program_settings_file(&seed_path_).c_str(), false);
  write_failed_ = tell_write_failed;
  program_dir_ = zevo::Path(zevo::Path::kProgramDir, true);
  zevo::String name;
  name.load_resource(IDS_DEFAULT_DOCTYPE);
  // A program built without its string table still needs a name to show.
  construct(name.length() > 0 ? name.c_str() : L"(default)");
}

bool ConfigManager::do_dialog(HWND main_window) {
  load_ini();
  ConfigDlg dialog(*this);
  if (dialog.go_modal(main_window) != IDOK) return false;
  // The dialog replaced the types after the first; the main window chooses
  // the type of its file again.
  current_ = doctypes_[0].get();
  save_ini();
  return true;
}

void ConfigManager::set_up_mru_menu(HMENU menu, UINT first_id) {
  refresh_mru();
  delete_all_items(menu);
  if (mru_num < 1 || mru[0].length() == 0) {
    zevo::String none;
    none.load_resource(IDS_NO_RECENT_FILES);
    insert_item(menu, 0, first_id, none.c_str(), 0, MFS_DISABLED | MFS_GRAYED);
    return;
  }
  for (int i = 0; i < kMruSlots && i < mru_num && mru[i].length() > 0; ++i) {
    const zevo::String path = mru[i].compacted(kMruMenuWidth);
    const zevo::String text = numbered_menu_text(i, path.c_str());
    insert_item(menu, static_cast<UINT>(i), first_id + static_cast<UINT>(i), text.c_str(), 0, 0);
  }
}

void ConfigManager::set_up_doctype_menu(HMENU menu, UINT first_id) {
  delete_all_items(menu);
  UINT i = 0;
  for (const std::unique_ptr<DocType>& t : doctypes_) {
    const zevo::String text = numbered_menu_text(static_cast<int>(i), t->name.c_str());
    insert_item(menu, i, first_id + i, text.c_str(), MFT_RADIOCHECK,
                t.get() == current_ ? MFS_CHECKED : 0);
    ++i;
  }
  filled_doctype_menu_ = menu;
}

void ConfigManager::open_doctype_menu(HMENU menu, UINT first_id) {
  if (menu != filled_doctype_menu_) {
    set_up_doctype_menu(menu, first_id);
    return;
  }
  for (int n = 0; n < doctype_count(); ++n) {
    if (doctypes_[static_cast<size_t>(n)].get() == current_) check_doctype_menu(menu, n);
  }
}

void ConfigManager::set_doctype_by_menu(int n, HMENU menu) {
  check_doctype_menu(menu, n);
  if (DocType* t = doctype_at(n)) {
    current_ = t;
    load_layout(*t);
  }
}

void ConfigManager::check_doctype_menu(HMENU menu, int n) {
  // Its next opening fills it, with the mark on the current type.
  if (menu != filled_doctype_menu_) return;
  const int count = std::min(doctype_count(), GetMenuItemCount(menu));
  for (int p = 0; p < count; ++p)
    set_item_state(menu, static_cast<UINT>(p), p == n ? MFS_CHECKED : 0);
}

void ConfigManager::remember_wnd(HWND wnd) {
  RECT rect;
  WINDOWPLACEMENT placement = {};
  placement.length = sizeof placement;
  if (!GetWindowRect(wnd, &rect) || !GetWindowPlacement(wnd, &placement)) return;
  if (placement.showCmd == SW_SHOWNORMAL) {
    wnd_max = false;
    wnd_x = rect.left;
    wnd_y = rect.top;
    wnd_w = rect.right - rect.left;
    wnd_h = rect.bottom - rect.top;
  } else if (placement.showCmd == SW_SHOWMAXIMIZED) {
    wnd_max = true;
  }
}

}  // namespace lumora
