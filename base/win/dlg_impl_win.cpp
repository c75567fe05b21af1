// Dialogs from the program's resources; the object rides in the dialog's
// user data from WM_INITDIALOG on.
#include "base/win/dlg_impl.h"

#include "base/app.h"

namespace zevo {

DlgImpl::DlgImpl(UINT dialog_id) : dialog_id_(dialog_id) {}

DlgImpl::~DlgImpl() {
  if (!wnd_) return;
  // The derived part is gone: unhook the object first so that the dialog
  // procedure finds none while the window closes.
  HWND dlg = wnd_;
  wnd_ = nullptr;
  end_code_ = IDCANCEL;
  SetWindowLongW(dlg, GWL_USERDATA, 0);
  // Posted here because WM_DESTROY, arriving with the user data already 0, returns before
  // dialog_proc reaches its own PostQuitMessage.
  if (ends_loop_) PostQuitMessage(0);
  if (modeless_) {
    DestroyWindow(dlg);
  } else {
    EndDialog(dlg, IDCANCEL);
  }
}

bool DlgImpl::pre_translate(MSG* msg) {
  return wnd_ && IsDialogMessageW(wnd_, msg);
}

INT_PTR DlgImpl::go_modal(HWND parent) {
  // Set before the dialog exists: on_init runs inside the creating call and may call end, which
  // chooses between EndDialog and DestroyWindow by this flag.
  modeless_ = false;
  return DialogBoxParamW(app().instance(), MAKEINTRESOURCEW(dialog_id_), parent, &dialog_proc,
                         reinterpret_cast<LPARAM>(this));
}

HWND DlgImpl::create_modeless(HWND parent) {
  modeless_ = true;
  return CreateDialogParamW(app().instance(), MAKEINTRESOURCEW(dialog_id_), parent, &dialog_proc,
                            reinterpret_cast<LPARAM>(this));
}

void DlgImpl::end(int code) {
  // Stored before closing, since DestroyWindow runs on_destroy before it returns and end_code()
  // must already hold the code there; without a window only the code is recorded.
  end_code_ = code;
  if (!wnd_) return;
  if (modeless_) {
    DestroyWindow(wnd_);
  } else {
    EndDialog(wnd_, code);
  }
}

void DlgImpl::on_init() {}
void DlgImpl::on_destroy() {}
bool DlgImpl::on_ok() {
  return true;
}
bool DlgImpl::on_cancel() {
  return true;
}
bool DlgImpl::on_command(UINT, UINT, HWND) {
  return false;
}
bool DlgImpl::on_message(UINT, WPARAM, LPARAM) {
  return false;
}

INT_PTR CALLBACK DlgImpl::dialog_proc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_INITDIALOG) {
    auto* self = reinterpret_cast<DlgImpl*>(lp);
    SetWindowLongW(dlg, GWL_USERDATA, reinterpret_cast<LONG>(self));
    // Set before on_init so that it can use the handle. The 0 returned below tells the system not
    // to set the default focus.
    self->wnd_ = dlg;
    self->on_init();
    return 0;
  }
  auto* self = reinterpret_cast<DlgImpl*>(GetWindowLongW(dlg, GWL_USERDATA));
  // Messages sent before WM_INITDIALOG, such as WM_SETFONT, find no object yet.
  if (!self) return 0;
  switch (msg) {
    case WM_DESTROY:
      self->on_destroy();
      if (self->ends_loop_) PostQuitMessage(0);
      // Cleared only after on_destroy, which can still use the handle; from then on end and the
      // destructor leave the window alone.
      self->wnd_ = nullptr;
      return 0;
    case WM_COMMAND:
      switch (LOWORD(wp)) {
        case IDOK:
          if (self->on_ok()) self->end(IDOK);
          // Handled even when on_ok refuses; the dialog then just stays open.
          return 1;
        case IDCANCEL:
          if (self->on_cancel()) self->end(IDCANCEL);
          return 1;
        default:
          return self->on_command(HIWORD(wp), LOWORD(wp), reinterpret_cast<HWND>(lp));
      }
    default:
      return self->on_message(msg, wp, lp);
  }
}

}  // namespace zevo
