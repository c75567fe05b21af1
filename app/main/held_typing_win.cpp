#include "app/main/held_typing.h"

#include <utility>

namespace lumora {

bool HeldTyping::types(const MSG& msg) {
  if (msg.message == WM_CHAR) return true;
  return msg.message == WM_KEYDOWN && (msg.wParam == VK_BACK || msg.wParam == VK_DELETE);
}

bool HeldTyping::hold(const MSG& msg) {
  if (!types(msg)) return false;
  held_.push_back(msg);
  return true;
}

void HeldTyping::replay() {
  // A message may start a nested loop (a message box about memory): the
  // list is taken first, so that nothing is dispatched twice.
  std::vector<MSG> held = std::move(held_);
  held_.clear();
  for (const MSG& msg : held)
    DispatchMessageW(&msg);
}

}  // namespace lumora
