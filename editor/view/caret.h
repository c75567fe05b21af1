// The caret of one window. A thread has at most one system caret, and it
// exists only while the window has the keyboard focus, so the Caret is made
// and destroyed around focus changes; `created` tells whether it is this
// caret that currently stands in the window.
//
// The system caret is made and moved, for the input method and the tools
// that follow it, but never shown: the view draws the caret itself, inverted,
// at the end of its paint (draw), and it blinks on a timer of the window.
// Shown, the system caret is hidden and drawn again around every move and
// every paint, about 0.5 ms of each key under Wine, and reaches the screen
// after the text (measured from outside: 3.4 against 2.9 ms a key).
#pragma once

#include "base/object.h"

#include <windows.h>

namespace scrivel {
namespace view {

// The window's timer that blinks the caret (the cursor's drag timer has
// another).
constexpr UINT_PTR kBlinkTimerId = 178117;

class Caret : public zevo::Object {
 public:
  // wnd is not owned: the view window, which outlives the caret.
  explicit Caret(HWND wnd) : hwnd_(wnd) {}
  Caret(const Caret&) = delete;
  Caret& operator=(const Caret&) = delete;
  // Destroys the system caret when it is this one.
  ~Caret() override;

  // A solid caret of the given size, replacing this one when it exists,
  // hidden until show; false when the system refused it (created() is then
  // false).
  bool create(int width, int height);
  // Nothing when the caret does not exist.
  void destroy();
  // As the system's: hide and show nest, the caret is seen after as many
  // shows as hides (and one more after create). A hide takes the caret off
  // the window's pixels at once, so that pixels moved next carry no caret.
  void show();
  void hide();
  // Moves the caret and shows it steadily for a blink time.
  void set_pos(int x, int y);
  // The blink timer's tick.
  void blink();
  // Inverts the caret's pixels in dc (the view's paint, clipped to what it
  // painted) when the caret is to be seen now.
  void draw(HDC dc) const;

  bool created() const { return created_; }
  HWND hwnd() const { return hwnd_; }

 private:
  bool seen() const { return created_ && hidden_ == 0 && blink_on_; }
  RECT rect() const { return RECT{x_, y_, x_ + width_, y_ + height_}; }
  void invalidate() const;
  void invalidate(const RECT& r) const;
  // The farthest move along a row whose old and new places are marked as
  // one rectangle: a few wide letters.
  static constexpr int kJoinedMove = 64;
  void restart_blink();

  HWND hwnd_;  // not owned
  bool created_ = false;
  int hidden_ = 0;
  bool blink_on_ = true;
  int x_ = 0, y_ = 0, width_ = 0, height_ = 0;
};

}  // namespace view
}  // namespace scrivel
