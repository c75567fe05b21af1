// The platform modules of the application object: common controls, COM and
// OLE, initialised on request and uninitialised on the exit path. They live
// in the window layer, so that window-free programs (lmconv) import none of
// COMCTL32 and ole32.
#include "base/app.h"

#include <windows.h>
#include <commctrl.h>
#include <objbase.h>
#include <ole2.h>

namespace zevo {

void App::init_module(Module m) {
  if (!(loaded_modules_ & m)) {
    switch (m) {
      case kCommonControls:
        InitCommonControls();
        break;
      case kCom:
        CoInitialize(nullptr);
        break;
      case kOle:
        OleInitialize(nullptr);
        break;
    }
  }
  loaded_modules_ |= m;
}

void App::exit() {
  if (loaded_modules_ & kCom) CoUninitialize();
  if (loaded_modules_ & kOle) OleUninitialize();
  ExitProcess(static_cast<UINT>(exit_code_));
}

}  // namespace zevo
