// The reopen dialog.
#include "app/dialogs/reopen_dlg.h"

#include "app/dialogs/charset_combo.h"
#include "app/res/resource_ids.h"

namespace lumora {

ReopenDlg::ReopenDlg(const zevo::CharSetList& list, int charset_index)
    : DlgImpl(IDD_REOPEN), list_(list), charset_index_(charset_index) {}

void ReopenDlg::on_init() {
  fill_charset_combo(GetDlgItem(hwnd(), IDC_CHARSET), list_, zevo::CharSetList::kSave,
                     charset_index_);
}

bool ReopenDlg::on_ok() {
  charset_index_ = selected_charset(GetDlgItem(hwnd(), IDC_CHARSET), list_,
                                    zevo::CharSetList::kSave, charset_index_);
  return true;
}

}  // namespace lumora
