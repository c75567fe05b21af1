// The typing that arrives while a file loads, held back and done when the
// load ends, in order: a document that is still coming in is not edited (it
// stays unmodified, so that no recovery copy or close question is about half
// a file). Held are the characters (WM_CHAR, after translation, so that
// Shift and the keyboard layout have made them already), the deleting keys
// (Backspace, Delete, with Ctrl a word), Tab and Shift+Tab (which edit on
// the key's press) and Ctrl+End, which needs the whole text; once one
// is held, every caret key after it is held too, so that "ab", Left, "c"
// still gives "acb". Other caret keys, scrolling, the menus and Esc go on
// as usual. A key is held with the Shift and Ctrl it was pressed with: they
// are up by the time it is done.
#pragma once

#include <windows.h>

#include <functional>
#include <vector>

namespace lumora {

class HeldTyping {
 public:
  // Whether msg, pressed with shift and control as given, is held: such a
  // message is taken (true), to be done by replay.
  bool hold(const MSG& msg, bool shift, bool control);
  // Does the held messages in order, then forgets them: each character is
  // dispatched, each key handed to key with its Shift and Ctrl.
  void replay(const std::function<void(int vk, bool shift, bool control)>& key);
  // Forgets them (the load was stopped: the document they were for is gone).
  void drop() { held_.clear(); }

 private:
  struct Held {
    MSG msg;
    bool shift;
    bool control;
  };
  std::vector<Held> held_;
};

}  // namespace lumora
