// The jump dialog (resource IDD_JUMP): the number of a line to go to,
// centred over its owner. Go with a field that names no line of the
// document says so in a message captioned with the program's name and
// keeps the dialog open with the field's text selected, ready to be typed
// over; Cancel leaves without a line. Run with go_modal (owner); the caller
// uses line() only after IDOK.
#pragma once

#include "base/win/dlg_impl.h"

#include <windows.h>

namespace lumora {

class JumpDlg : public zevo::DlgImpl {
 public:
  // owner: the window to centre over (not owned); line_count: the
  // document's lines, the largest number the field takes.
  JumpDlg(HWND owner, int line_count);
  ~JumpDlg() override;

  // The line chosen, counted from 1, after IDOK; 0 until then.
  int line() const { return line_; }

 protected:
  void on_init() override;
  bool on_ok() override;

 private:
  HWND owner_;  // not owned
  int line_count_;
  int line_ = 0;
};

}  // namespace lumora
