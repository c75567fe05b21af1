// The Save As dialog and its hook.
#include "app/dialogs/save_file_dlg.h"

#include "app/dialogs/charset_combo.h"
#include "app/res/resource_ids.h"
#include "base/text/line_end.h"

#include <commdlg.h>

namespace lumora {

namespace {

// OFN_EXPLORER makes the hook get its notices as WM_NOTIFY with CDN_ codes; with a hook, such a
// dialog can be resized only if OFN_ENABLESIZING is set.
constexpr DWORD kSaveFlags = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_ENABLEHOOK |
                             OFN_ENABLETEMPLATE | OFN_PATHMUSTEXIST | OFN_EXPLORER |
                             OFN_ENABLESIZING;
static_assert(kSaveFlags == 0x00880866, "the Save As dialog's flags");

// The items of the line-end list, at the positions of their values.
constexpr const wchar_t* kLineEndNames[] = {L"CR", L"LF", L"CRLF"};
static_assert(zevo::kLineEndCr == 0 && zevo::kLineEndLf == 1 && zevo::kLineEndCrLf == 2,
              "the line-end list's positions are the styles' values");

}  // namespace

SaveFileDlg* SaveFileDlg::running_ = nullptr;

SaveFileDlg::SaveFileDlg(const zevo::CharSetList& list, int charset_index, int line_end)
    : list_(list), charset_index_(charset_index), line_end_(line_end) {
  file_name_[0] = L'\0';
}

bool SaveFileDlg::do_modal(HWND owner, const wchar_t* filter_block, const wchar_t* initial_name) {
  // file_name_ goes into the request as well, so the initial name must be in place before the
  // dialog runs.
  set_initial_name(file_name_, initial_name);
  FileDialogRequest request = {FileDialogKind::kSave, owner,      filter_block, file_name_,
                               IDD_SAVE_EXTENSION,    kSaveFlags, &hook};
  SaveFileDlg* outer = running_;
  // The hook is static and finds its object here. Putting back the outer value, not null, lets a
  // dialog that was already running keep its record when this one closes.
  running_ = this;
  bool chosen = run_file_dialog(request);
  running_ = outer;
  return chosen;
}

void SaveFileDlg::on_init(HWND dlg) const {
  fill_charset_combo(GetDlgItem(dlg, IDC_CHARSET), list_, zevo::CharSetList::kSave, charset_index_);
  HWND line_ends = GetDlgItem(dlg, IDC_LINE_END);
  for (const wchar_t* name : kLineEndNames)
    SendMessageW(line_ends, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
  // The platform's own line end when the given one is none.
  int shown = zevo::is_line_end(line_end_) ? line_end_ : zevo::kLineEndCrLf;
  SendMessageW(line_ends, CB_SETCURSEL, shown, 0);
}

void SaveFileDlg::on_file_ok(HWND dlg) {
  charset_index_ = selected_charset(GetDlgItem(dlg, IDC_CHARSET), list_, zevo::CharSetList::kSave,
                                    charset_index_);
  LRESULT line_end = SendMessageW(GetDlgItem(dlg, IDC_LINE_END), CB_GETCURSEL, 0, 0);
  // CB_GETCURSEL gives -1 when nothing is selected; the check then keeps the old value. Given 7,
  // the list shows CRLF, and line_end_ becomes 2 only on confirmation; after a cancel it is still
  // 7.
  if (zevo::is_line_end(static_cast<int>(line_end))) line_end_ = static_cast<int>(line_end);
}

UINT_PTR CALLBACK SaveFileDlg::hook(HWND dlg, UINT msg, WPARAM, LPARAM lp) {
  SaveFileDlg* self = running_;
  if (!self) return 0;
  // This sees each message first; when it returns true, neither on_init nor on_file_ok runs for
  // that message.
  if (select_name_when_ready(dlg, msg, lp)) return 0;
  if (msg == WM_INITDIALOG) {
    self->on_init(dlg);
  } else if (msg == WM_NOTIFY && reinterpret_cast<NMHDR*>(lp)->code == CDN_FILEOK) {
    // CDN_FILEOK comes while the controls still exist, so the choices must be read now; the 0
    // returned below lets the dialog close.
    self->on_file_ok(dlg);
  }
  // The platform dialog does its own processing of every message.
  return 0;
}

}  // namespace lumora
