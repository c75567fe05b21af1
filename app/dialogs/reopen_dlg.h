// The reopen dialog (resource IDD_REOPEN): the character sets offered for
// saving, to read the current file again in another one, and below them why
// the file was read in the one it has. Run with go_modal (owner); the caller
// uses charset_index() only after IDOK.
#pragma once

#include "base/text/charset_list.h"
#include "base/win/dlg_impl.h"

namespace lumora {

class ReopenDlg : public zevo::DlgImpl {
 public:
  // charset_index: the current file's index into list. One that is not
  // offered starts the list at its first entry.
  // reason: why the file was read as it was (shown as it is; may be empty).
  ReopenDlg(const zevo::CharSetList& list, int charset_index, const wchar_t* reason = L"");

  // The chosen index after IDOK; the given one until then, and after Cancel.
  int charset_index() const { return charset_index_; }

 protected:
  void on_init() override;
  bool on_ok() override;

 private:
  const zevo::CharSetList& list_;  // not owned
  int charset_index_;
  const wchar_t* reason_;  // not owned: lives as long as the dialog
};

}  // namespace lumora
