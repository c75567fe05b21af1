// Which key messages an accelerator table could turn into a command, so that
// the message loop asks TranslateAcceleratorW only about those. Under Wine
// the call costs 0.04-0.19 ms of every typed key (it reads the modifiers and
// walks the table) while a plain letter, which most keys are, matches no
// entry: the table's keys and the modifiers each needs are read once here.
//
//   AcceleratorKeys keys(table);
//   if (keys.may_translate(msg) && TranslateAcceleratorW(wnd, table, &msg)) ...
//
// The answer errs on the side of asking: a key with an entry whose Ctrl and
// Alt are held (or that needs neither) is asked about whatever Shift does,
// and a character message whenever the table has a character entry. The
// keys come as the keyboard sends them: with Alt held and Ctrl not, as
// WM_SYSKEYDOWN.
#pragma once

#include <cstdint>

#include <windows.h>

namespace zevo {

class AcceleratorKeys {
 public:
  AcceleratorKeys() = default;
  // Reads the entries of table (null: none).
  explicit AcceleratorKeys(HACCEL table);

  // Whether TranslateAcceleratorW(table, msg) could find an entry for msg,
  // with the modifiers held now (GetKeyState, read only for a key that has
  // an entry needing Ctrl or Alt).
  bool may_translate(const MSG& msg) const;

 private:
  // The modifiers an entry of a virtual key needs, one bit per set.
  enum : uint8_t { kNeither = 1, kCtrl = 2, kAlt = 4, kCtrlAlt = 8 };

  uint8_t needs_[256] = {};    // by virtual key: the sets its entries need
  bool char_entries_ = false;  // an entry matched on a character, not a key
};

}  // namespace zevo
