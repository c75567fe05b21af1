#include "app/dialogs/about_dlg_win.h"

#include "app/res/resource_ids.h"
#include "base/string.h"

#include <windows.h>

#include <cwchar>

namespace lumora {

std::wstring resource_text_block(unsigned id) {
  HRSRC found = FindResourceW(nullptr, MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(10));  // RT_RCDATA
  HGLOBAL loaded = found ? LoadResource(nullptr, found) : nullptr;
  const char* bytes = loaded ? static_cast<const char*>(LockResource(loaded)) : nullptr;
  const int size = found ? static_cast<int>(SizeofResource(nullptr, found)) : 0;
  if (!bytes || size <= 0) return std::wstring();
  const int n = MultiByteToWideChar(CP_UTF8, 0, bytes, size, nullptr, 0);
  std::wstring wide(static_cast<size_t>(n), L'\0');
  if (n > 0) MultiByteToWideChar(CP_UTF8, 0, bytes, size, &wide[0], n);
  // An edit control breaks lines at CR LF only; LICENSE has LF.
  std::wstring text;
  text.reserve(wide.size() + wide.size() / 32);
  for (size_t i = 0; i < wide.size(); ++i) {
    if (wide[i] == L'\n' && (i == 0 || wide[i - 1] != L'\r')) text += L'\r';
    text += wide[i];
  }
  return text;
}

AboutDlg::AboutDlg(const wchar_t* version) : DlgImpl(IDD_ABOUT), version_(version) {}

void AboutDlg::on_init() {
  zevo::String format;
  format.load_resource(IDS_ABOUT_VERSION);
  wchar_t line[128];
  std::swprintf(line, 128, format.c_str(), version_.c_str());
  SetDlgItemTextW(hwnd(), IDC_ABOUT_VERSION, line);
  HWND notices = GetDlgItem(hwnd(), IDC_ABOUT_NOTICES);
  // The notices are over 100 K characters, past an edit control's default
  // limit of 32 K.
  SendMessageW(notices, EM_SETLIMITTEXT, 0, 0);
  const std::wstring text = resource_text_block(IDR_LICENSE_TEXT) + L"\r\n\r\n" +
                            resource_text_block(IDR_THIRD_PARTY_NOTICES);
  SetWindowTextW(notices, text.c_str());
  // The OK button has the focus, not the text (whose selection would be all).
  SetFocus(GetDlgItem(hwnd(), IDOK));
}

}  // namespace lumora
