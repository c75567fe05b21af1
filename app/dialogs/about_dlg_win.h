// The About box (resource IDD_ABOUT, Help > About Lumora): the program's
// name and version, and the licence followed by the third-party notices of
// the libraries built into the program, the same text the release zip's
// LICENSE and THIRD-PARTY-NOTICES.txt hold. Run with go_modal (owner).
#pragma once

#include "base/win/dlg_impl.h"

#include <string>

namespace lumora {

// The RCDATA resource id of this module as text (UTF-8, any line ends, shown
// with CR LF); empty when it is missing.
std::wstring resource_text_block(unsigned id);

class AboutDlg : public zevo::DlgImpl {
 public:
  // version: the program's version ("1.0.0").
  explicit AboutDlg(const wchar_t* version);

 protected:
  void on_init() override;

 private:
  std::wstring version_;
};

}  // namespace lumora
