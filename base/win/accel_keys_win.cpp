#include "base/win/accel_keys.h"

#include <memory>

namespace zevo {

AcceleratorKeys::AcceleratorKeys(HACCEL table) {
  const int count = table ? CopyAcceleratorTableW(table, nullptr, 0) : 0;
  if (count <= 0) return;
  std::unique_ptr<ACCEL[]> entries(new ACCEL[count]);
  const int copied = CopyAcceleratorTableW(table, entries.get(), count);
  for (int i = 0; i < copied; ++i) {
    const ACCEL& entry = entries[i];
    if (!(entry.fVirt & FVIRTKEY)) {
      char_entries_ = true;
      continue;
    }
    const bool ctrl = (entry.fVirt & FCONTROL) != 0;
    const bool alt = (entry.fVirt & FALT) != 0;
    needs_[entry.key & 0xFF] |= ctrl ? (alt ? kCtrlAlt : kCtrl) : (alt ? kAlt : kNeither);
  }
}

bool AcceleratorKeys::may_translate(const MSG& msg) const {
  switch (msg.message) {
    case WM_CHAR:
    case WM_SYSCHAR:
      return char_entries_;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      break;
    default:
      return false;  // the only messages the table is matched against
  }
  const uint8_t needs = needs_[msg.wParam & 0xFF];
  if (needs == 0) return false;
  if (needs & kNeither) return true;
  // Each GetKeyState is a call to Wine's server (0.05 ms on a busy machine):
  // Ctrl first, and Alt only when it could matter. With Alt held and Ctrl
  // not, a key comes as WM_SYSKEYDOWN, so a WM_KEYDOWN without Ctrl has no
  // Alt either.
  const bool ctrl = GetKeyState(VK_CONTROL) < 0;
  if (!ctrl && msg.message == WM_KEYDOWN) return false;
  if (ctrl && (needs & kCtrl)) return true;
  if (!(needs & (kAlt | kCtrlAlt))) return false;
  const bool alt = GetKeyState(VK_MENU) < 0;
  return alt && ((needs & kAlt) || ((needs & kCtrlAlt) && ctrl));
}

}  // namespace zevo
