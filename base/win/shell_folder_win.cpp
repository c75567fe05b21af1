/*
 * Turns a CSIDL into a path in two shell calls, first to an item list and then to text.
 */
#include "base/win/shell_folder_win.h"

#include <windows.h>
#include <shlobj.h>

#include <memory>

namespace zevo {

namespace {
// The item list the shell hands over, which the caller frees.
struct CoTaskMemFreeBlock {
  void operator()(ITEMIDLIST* items) const { CoTaskMemFree(items); }
};
}  // namespace

Path shell_folder(int csidl, bool trailing_separator) {
  LPITEMIDLIST items = nullptr;
  if (FAILED(SHGetSpecialFolderLocation(nullptr, csidl, &items)) || !items) return Path();
  // Owned from here on, so the list is freed on the failed conversion's return as well.
  const std::unique_ptr<ITEMIDLIST, CoTaskMemFreeBlock> owned(items);
  wchar_t buffer[MAX_PATH + 1];
  if (!SHGetPathFromIDListW(owned.get(), buffer)) return Path();
  buffer[MAX_PATH] = L'\0';
  Path folder(buffer);
  folder.ensure_trailing_separator(trailing_separator);
  return folder;
}

}  // namespace zevo
