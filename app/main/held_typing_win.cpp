#include "app/main/held_typing.h"

#include <utility>

namespace lumora {

namespace {

// The keys the caret handles on WM_KEYDOWN.
bool is_caret_key(WPARAM vk) {
  switch (vk) {
    case VK_BACK:
    case VK_TAB:
    case VK_DELETE:
    case VK_INSERT:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_END:
    case VK_HOME:
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
      return true;
    default:
      return false;
  }
}

}  // namespace

bool HeldTyping::hold(const MSG& msg, bool shift, bool control) {
  bool held;
  if (msg.message == WM_CHAR) {
    held = true;
  } else if (msg.message == WM_KEYDOWN && is_caret_key(msg.wParam)) {
    // Ctrl+Tab is the window's (it goes to the next window), never held.
    if (msg.wParam == VK_TAB && control) return false;
    held = !held_.empty() || msg.wParam == VK_BACK || msg.wParam == VK_DELETE ||
           msg.wParam == VK_TAB || (msg.wParam == VK_END && control);
  } else {
    held = false;
  }
  if (held) held_.push_back({msg, shift, control});
  return held;
}

void HeldTyping::replay(const std::function<void(int vk, bool shift, bool control)>& key) {
  // A message may start a nested loop (a message box about memory): the
  // list is taken first, so that nothing is done twice.
  std::vector<Held> held = std::move(held_);
  held_.clear();
  for (const Held& h : held) {
    if (h.msg.message == WM_CHAR) {
      DispatchMessageW(&h.msg);
    } else {
      key(static_cast<int>(h.msg.wParam), h.shift, h.control);
    }
  }
}

}  // namespace lumora
