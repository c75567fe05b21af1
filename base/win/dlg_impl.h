// Dialogs from the program's resources, modal or modeless. The object sits
// in the dialog's user data (GWL_USERDATA) from WM_INITDIALOG on. As with
// windows (base/win/window.h), the most-derived class ends a dialog that may
// still exist in its own destructor, so that its on_destroy runs.
#pragma once

#include "base/win/window.h"

#include <windows.h>

namespace zevo {

class DlgImpl : public Window {
 public:
  explicit DlgImpl(UINT dialog_id);
  // A dialog still left (see the top of this file) is ended with IDCANCEL
  // without calling the object.
  ~DlgImpl() override;

  // IsDialogMessageW on this dialog.
  bool pre_translate(MSG* msg) override;

  // Runs the dialog modally; the code given to end, or -1 when the dialog
  // could not be made.
  INT_PTR go_modal(HWND parent);
  // Creates the dialog modelessly; its handle, or null.
  HWND create_modeless(HWND parent);
  // Records code and closes the dialog: DestroyWindow when modeless,
  // EndDialog (code) when modal.
  void end(int code);

  int end_code() const { return end_code_; }
  bool is_modeless() const { return modeless_; }

 protected:
  virtual void on_init();
  virtual void on_destroy();
  // True to close with IDOK / IDCANCEL.
  virtual bool on_ok();
  virtual bool on_cancel();
  // Commands other than IDOK and IDCANCEL; the dialog procedure's result.
  virtual bool on_command(UINT code, UINT id, HWND control);
  virtual bool on_message(UINT msg, WPARAM wp, LPARAM lp);

 private:
  static INT_PTR CALLBACK dialog_proc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);

  bool modeless_ = false;
  int end_code_ = 0;
  UINT dialog_id_;
};

}  // namespace zevo
