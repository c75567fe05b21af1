// Runs a platform file dialog and restores the current directory after it.
#include "app/dialogs/file_dialog_run.h"

#include "base/app.h"
#include "base/path.h"

#include <commdlg.h>
#include <dlgs.h>

#include <cstddef>
#include <cwchar>

namespace lumora {

namespace {

// The structure without the members later platform versions added (the
// places bar's), which older systems refuse: OPENFILENAME_SIZE_VERSION_400W,
// spelled out because the header's form is no constant expression.
constexpr DWORD kOpenFileNameSize = offsetof(OPENFILENAMEW, lpTemplateName) + sizeof(LPCWSTR);
static_assert(kOpenFileNameSize == 76, "OPENFILENAMEW of the version 4 platform");

// Posted to the hook's dialog at CDN_INITDONE: the platform dialog puts the
// focus and the initial name into its box after that notification, and a
// text set after a selection would undo it.
constexpr UINT kSelectName = WM_APP + 1;

}  // namespace

bool select_name_when_ready(HWND hook_dialog, UINT msg, LPARAM lp) {
  if (msg == WM_NOTIFY && reinterpret_cast<NMHDR*>(lp)->code == CDN_INITDONE) {
    PostMessageW(hook_dialog, kSelectName, 0, 0);
    return true;
  }
  if (msg != kSelectName) return false;
  // The name box is an edit (edt1) in some versions of the platform dialog,
  // a combo box with an edit (cmb13) in others.
  HWND dialog = GetParent(hook_dialog);
  if (HWND combo = GetDlgItem(dialog, cmb13)) {
    SendMessageW(combo, CB_SETEDITSEL, 0, MAKELPARAM(0, -1));
  } else if (HWND edit = GetDlgItem(dialog, edt1)) {
    SendMessageW(edit, EM_SETSEL, 0, -1);
  }
  return true;
}

bool set_initial_name(wchar_t* buffer, const wchar_t* name) {
  buffer[0] = L'\0';
  if (!name) return false;
  size_t length = std::wcslen(name);
  if (length >= static_cast<size_t>(kFileNameUnits)) return false;
  std::wmemcpy(buffer, name, length + 1);
  return true;
}

bool run_file_dialog(const FileDialogRequest& request) {
  // With its separator: "C:" alone would mean the drive's own directory, not
  // its root.
  zevo::Path current_dir(zevo::Path::kCurrentDir, true);

  OPENFILENAMEW ofn = {};
  ofn.lStructSize = kOpenFileNameSize;
  ofn.hwndOwner = request.owner;
  ofn.hInstance = zevo::app().instance();
  ofn.lpstrFilter = request.filter_block;
  ofn.lpstrFile = request.file_name;
  ofn.nMaxFile = kFileNameUnits;
  ofn.Flags = request.flags;
  ofn.lpfnHook = request.hook;
  ofn.lpTemplateName = MAKEINTRESOURCEW(request.template_id);

  BOOL chosen =
      request.kind == FileDialogKind::kOpen ? GetOpenFileNameW(&ofn) : GetSaveFileNameW(&ofn);
  // An empty text (the directory could not be read) is nothing to go back to.
  if (current_dir.length() > 0) SetCurrentDirectoryW(current_dir.c_str());
  return chosen != FALSE;
}

}  // namespace lumora
