// The system caret of one window. A thread has at most one system caret, and
// it exists only while the window has the keyboard focus, so the Caret is
// made and destroyed around focus changes; `created` tells whether it is
// this caret that currently stands in the window.
#pragma once

#include "base/object.h"

#include <windows.h>

namespace scrivel {
namespace view {

class Caret : public zevo::Object {
 public:
  // wnd is not owned: the view window, which outlives the caret.
  explicit Caret(HWND wnd) : hwnd_(wnd) {}
  Caret(const Caret&) = delete;
  Caret& operator=(const Caret&) = delete;
  // Destroys the system caret when it is this one.
  ~Caret() override;

  // A solid caret of the given size, replacing this one when it exists;
  // false when the system refused it (created() is then false).
  bool create(int width, int height);
  // Nothing when the caret does not exist.
  void destroy();
  void show();
  void hide();
  void set_pos(int x, int y);

  bool created() const { return created_; }
  HWND hwnd() const { return hwnd_; }

 private:
  HWND hwnd_;  // not owned
  bool created_ = false;
};

}  // namespace view
}  // namespace scrivel
