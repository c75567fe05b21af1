/*
 * Shows the offered copies as rows with check boxes and keeps which were checked when the dialog
 * ended. on_init inserts copies_ in order, and read_checks takes row i for copies_[i], so the list
 * must keep that order. The check boxes exist only while the window does, so the buttons that act
 * on them copy their state to checked_ before the dialog ends.
 */
#include "app/recovery/recovery_dlg_win.h"

#include "app/res/resource_ids.h"
#include "base/win/list_view.h"

#include <commctrl.h>
#include <windows.h>

#include <cwchar>
#include <utility>

namespace lumora {

// Gives an empty string when the time cannot be converted.
std::wstring local_time_text(uint64_t filetime) {
  FILETIME utc = {static_cast<DWORD>(filetime), static_cast<DWORD>(filetime >> 32)};
  FILETIME local;
  SYSTEMTIME t;
  if (!FileTimeToLocalFileTime(&utc, &local) || !FileTimeToSystemTime(&local, &t))
    return std::wstring();
  // Both start empty, so a format call that fails leaves its part blank.
  wchar_t date[64] = L"", time[64] = L"";
  GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &t, nullptr, date, 64);
  GetTimeFormatW(LOCALE_USER_DEFAULT, 0, &t, nullptr, time, 64);
  return std::wstring(date) + L" " + time;
}

// checked_ takes its size from copies_ after the move, which holds because copies_ is declared
// first.
RecoveryDlg::RecoveryDlg(std::vector<OfferedCopy> copies)
    : DlgImpl(IDD_RECOVERY), copies_(std::move(copies)), checked_(copies_.size(), false) {}

void RecoveryDlg::on_init() {
  HWND list = GetDlgItem(hwnd(), IDC_RECOVERY_LIST);
  // Must come before the rows: the check states set below need the boxes this style creates.
  ListView_SetExtendedListViewStyle(list, LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
  RECT box;
  GetClientRect(list, &box);
  // Room for a vertical scroll bar is taken off first, so its appearance does not force a
  // horizontal one. The shares add up to 100: a width of 400 gives 220, 112 and 68.
  const int width = box.right - box.left - GetSystemMetrics(SM_CXVSCROLL);
  zevo::add_list_column(list, 0, IDS_RECOVERY_COLUMN_FILE, width * 55 / 100);
  zevo::add_list_column(list, 1, IDS_RECOVERY_COLUMN_TIME, width * 28 / 100);
  zevo::add_list_column(list, 2, IDS_RECOVERY_COLUMN_SIZE, width * 17 / 100);
  const std::wstring size_format = zevo::string_table_text(IDS_RECOVERY_SIZE);
  for (size_t i = 0; i < copies_.size(); ++i) {
    const OfferedCopy& copy = copies_[i];
    std::wstring name =
        copy.file_name.empty() ? zevo::string_table_text(IDS_RECOVERY_UNTITLED) : copy.file_name;
    LVITEMW item = {};
    item.mask = LVIF_TEXT;
    item.iItem = static_cast<int>(i);
    item.pszText = &name[0];
    const int row = ListView_InsertItem(list, &item);
    std::wstring when = local_time_text(copy.copy_time);
    ListView_SetItemText(list, row, 1, &when[0]);
    // Whole kilobytes, rounded up: a copy of a few letters is not "0 KB".
    wchar_t size[64];
    // 1 byte and 1024 bytes both show as 1, 1025 bytes as 2.
    std::swprintf(size, 64, size_format.c_str(), static_cast<unsigned>((copy.bytes + 1023) / 1024));
    ListView_SetItemText(list, row, 2, size);
    ListView_SetCheckState(list, row, TRUE);
  }
  ListView_SetItemState(list, 0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  SetFocus(GetDlgItem(hwnd(), IDOK));
}

void RecoveryDlg::read_checks() {
  HWND list = GetDlgItem(hwnd(), IDC_RECOVERY_LIST);
  for (size_t i = 0; i < copies_.size(); ++i)
    checked_[i] = ListView_GetCheckState(list, static_cast<int>(i)) != FALSE;
}

bool RecoveryDlg::on_ok() {
  read_checks();
  return true;
}

// Clears every row, so a caller that looks only at checked() acts on nothing.
bool RecoveryDlg::on_cancel() {
  checked_.assign(copies_.size(), false);
  return true;
}

bool RecoveryDlg::on_command(UINT code, UINT id, HWND) {
  if (id != IDC_RECOVERY_DISCARD || code != BN_CLICKED) return false;
  // Read before end, while the list is still there. checked_ looks the same for Restore and
  // Discard; the id given to end is what differs.
  read_checks();
  end(IDC_RECOVERY_DISCARD);
  return true;
}

}  // namespace lumora
