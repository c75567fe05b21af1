// The typing that arrives while a file loads, held back and typed when the
// load ends, in order: a document that is still coming in is not edited (it
// stays unmodified, so that no recovery copy or close question is about half
// a file). Characters (WM_CHAR) and the two deleting keys (Backspace and
// Delete, which act on WM_KEYDOWN) are held; moving the caret, scrolling,
// the menus and Esc are not. The characters come after translation, so that
// Shift and the keyboard layout have made them already.
#pragma once

#include <windows.h>

#include <vector>

namespace lumora {

class HeldTyping {
 public:
  // Whether msg types or deletes: such a message is taken (true), to be
  // dispatched by replay.
  bool hold(const MSG& msg);
  // Dispatches the held messages in order, then forgets them.
  void replay();
  // Forgets them (the load was stopped: the document they were for is gone).
  void drop() { held_.clear(); }
  size_t size() const { return held_.size(); }

  static bool types(const MSG& msg);

 private:
  std::vector<MSG> held_;
};

}  // namespace lumora
