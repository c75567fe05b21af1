#include "app/dialogs/jump_dlg.h"

#include "app/dialogs/jump_line.h"
#include "app/res/resource_ids.h"
#include "base/string.h"

namespace lumora {

namespace {

// Room for the field's text: a line number has at most ten digits; a longer
// paste is read as its first 99 characters.
constexpr int kFieldUnits = 100;

}  // namespace

JumpDlg::JumpDlg(HWND owner, int line_count)
    : DlgImpl(IDD_JUMP), owner_(owner), line_count_(line_count) {}

JumpDlg::~JumpDlg() {
  end(IDCANCEL);
}

void JumpDlg::on_init() {
  center_on(owner_);
  SetFocus(GetDlgItem(wnd_, IDC_JUMP_LINE));
}

bool JumpDlg::on_ok() {
  HWND field = GetDlgItem(wnd_, IDC_JUMP_LINE);
  wchar_t text[kFieldUnits] = {};
  GetWindowTextW(field, text, kFieldUnits);
  line_ = jump_line(text, line_count_);
  if (line_ > 0) return true;
  const zevo::String message = jump_range_text(line_count_);
  zevo::String caption;
  caption.load_resource(IDS_APP_NAME);
  MessageBoxW(wnd_, message.c_str(), caption.c_str(), MB_OK | MB_ICONWARNING);
  // Back in the field with its text selected: typing replaces it.
  SendMessageW(wnd_, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(field), TRUE);
  SendMessageW(field, EM_SETSEL, 0, -1);
  return false;
}

}  // namespace lumora
