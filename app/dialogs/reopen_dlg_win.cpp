// The reopen dialog.
#include "app/dialogs/reopen_dlg.h"

#include "app/dialogs/charset_combo.h"
#include "app/res/resource_ids.h"

namespace lumora {

ReopenDlg::ReopenDlg(const zevo::CharSetList& list, int charset_index, const wchar_t* reason)
    : DlgImpl(IDD_REOPEN), list_(list), charset_index_(charset_index), reason_(reason) {}

void ReopenDlg::on_init() {
  // The charset list is filled under the kSave filter, so on_ok has to read it back with the same
  // list and filter.
  fill_charset_combo(GetDlgItem(hwnd(), IDC_CHARSET), list_, zevo::CharSetList::kSave,
                     charset_index_);
  // A null reason leaves the text empty.
  SetDlgItemTextW(hwnd(), IDC_REOPEN_REASON, reason_ ? reason_ : L"");
}

bool ReopenDlg::on_ok() {
  // The index held so far goes in too, and the result replaces it.
  charset_index_ = selected_charset(GetDlgItem(hwnd(), IDC_CHARSET), list_,
                                    zevo::CharSetList::kSave, charset_index_);
  return true;
}

}  // namespace lumora
