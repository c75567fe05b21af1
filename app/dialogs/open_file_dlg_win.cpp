// The Open dialog and its hook.
#include "app/dialogs/open_file_dlg.h"

#include "app/dialogs/charset_combo.h"
#include "app/res/resource_ids.h"

#include <commdlg.h>

namespace lumora {

namespace {

// With a hook or template the platform dialog can be resized only when OFN_ENABLESIZING asks for
// it, and OFN_EXPLORER brings the CDN_ notifications that the hook waits for.
constexpr DWORD kOpenFlags = OFN_HIDEREADONLY | OFN_ENABLEHOOK | OFN_ENABLETEMPLATE |
                             OFN_FILEMUSTEXIST | OFN_EXPLORER | OFN_ENABLESIZING;
static_assert(kOpenFlags == 0x00881064, "the Open dialog's flags");

// The list entry the dialog starts with, whatever the file's character set.
constexpr int kAutoDetectIndex = 0;

}  // namespace

OpenFileDlg* OpenFileDlg::running_ = nullptr;

OpenFileDlg::OpenFileDlg(const zevo::CharSetList& list) : list_(list) {
  file_name_[0] = L'\0';
}

bool OpenFileDlg::do_modal(HWND owner, const wchar_t* filter_block, const wchar_t* initial_name) {
  set_initial_name(file_name_, initial_name);
  // Reset on each run, so that a cancelled one does not report the choice of the run before.
  charset_index_ = kAutoDetectIndex;
  FileDialogRequest request = {FileDialogKind::kOpen, owner,      filter_block, file_name_,
                               IDD_OPEN_EXTENSION,    kOpenFlags, &hook};
  // Kept for a run started while another is on screen: the outer dialog's hook finds its own
  // record again afterwards.
  OpenFileDlg* outer = running_;
  running_ = this;
  bool chosen = run_file_dialog(request);
  running_ = outer;
  return chosen;
}

UINT_PTR CALLBACK OpenFileDlg::hook(HWND dlg, UINT msg, WPARAM, LPARAM lp) {
  OpenFileDlg* self = running_;
  if (!self) return 0;
  if (select_name_when_ready(dlg, msg, lp)) return 0;
  if (msg == WM_INITDIALOG) {
    // The list belongs to the extension template, so it is a child of dlg itself, not of the
    // platform dialog above it.
    fill_charset_combo(GetDlgItem(dlg, IDC_CHARSET), self->list_, zevo::CharSetList::kOpen,
                       kAutoDetectIndex);
  } else if (msg == WM_NOTIFY && reinterpret_cast<NMHDR*>(lp)->code == CDN_FILEOK) {
    // Read now, while the controls still exist: they are gone once run_file_dialog returns.
    self->charset_index_ = selected_charset(GetDlgItem(dlg, IDC_CHARSET), self->list_,
                                            zevo::CharSetList::kOpen, self->charset_index_);
  }
  // The platform dialog does its own processing of every message.
  return 0;
}

}  // namespace lumora
