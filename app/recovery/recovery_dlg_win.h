// The start-up dialog (resource IDD_RECOVERY) that offers the recovery
// copies of ended processes: one row per copy (file name, time of the copy,
// size), each with a check box, all checked at first, and three buttons:
//
//   Restore  the checked copies are restored; the others stay for later
//   Discard  the checked copies are deleted; the others stay for later
//   Later    nothing changes; every copy is offered at the next start
//
// Closing the dialog is Later. Run with go_modal (owner); checked() tells
// which rows the button meant.
#pragma once

#include "base/win/dlg_impl.h"

#include <cstdint>
#include <string>
#include <vector>

namespace lumora {

struct OfferedCopy {
  std::wstring file_name;  // full path; empty: untitled
  uint64_t copy_time = 0;  // FILETIME, UTC
  uint64_t bytes = 0;      // the copy's size
};

class RecoveryDlg : public zevo::DlgImpl {
 public:
  explicit RecoveryDlg(std::vector<OfferedCopy> copies);

  // After go_modal: row i was checked when the dialog ended (all false
  // after Later).
  const std::vector<bool>& checked() const { return checked_; }

 protected:
  void on_init() override;
  bool on_ok() override;
  bool on_cancel() override;
  bool on_command(UINT code, UINT id, HWND control) override;

 private:
  void read_checks();

  std::vector<OfferedCopy> copies_;
  std::vector<bool> checked_;
};

// The copy's time as the user's locale writes a short date and time.
std::wstring local_time_text(uint64_t filetime);

}  // namespace lumora
