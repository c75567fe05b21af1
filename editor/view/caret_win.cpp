// The system caret calls, each only while this caret exists, and the drawn
// caret's state.
#include "editor/view/caret.h"

#include <cstdlib>

namespace scrivel {
namespace view {

Caret::~Caret() {
  destroy();
}

bool Caret::create(int width, int height) {
  destroy();
  created_ = CreateCaret(hwnd_, nullptr, width, height) != FALSE;
  hidden_ = 1;
  width_ = width;
  height_ = height;
  blink_on_ = true;
  return created_;
}

void Caret::destroy() {
  if (!created_) return;
  if (seen()) invalidate();
  KillTimer(hwnd_, kBlinkTimerId);
  DestroyCaret();
  created_ = false;
}

void Caret::show() {
  if (!created_ || hidden_ == 0) return;
  if (--hidden_ > 0) return;
  restart_blink();
  invalidate();
}

void Caret::hide() {
  if (!created_) return;
  const bool was_seen = seen();
  ++hidden_;
  if (!was_seen) return;
  invalidate();
  UpdateWindow(hwnd_);
}

void Caret::set_pos(int x, int y) {
  if (!created_) return;
  const bool was_seen = seen();
  const RECT before = rect();
  x_ = x;
  y_ = y;
  SetCaretPos(x, y);
  if (hidden_ > 0) {
    if (was_seen) invalidate(before);
    return;
  }
  restart_blink();
  // A typed letter moves the caret a few pixels along its row: one
  // rectangle over both places is one call to Wine's server fewer (0.05 ms
  // of a key on a busy machine); further moves mark the two places.
  RECT now = rect();
  if (was_seen) {
    if (before.top == now.top && std::abs(before.left - now.left) <= kJoinedMove) {
      UnionRect(&now, &now, &before);
    } else {
      invalidate(before);
    }
  }
  invalidate(now);
}

void Caret::blink() {
  if (!created_ || hidden_ > 0) return;
  blink_on_ = !blink_on_;
  invalidate();
}

void Caret::draw(HDC dc) const {
  if (seen()) PatBlt(dc, x_, y_, width_, height_, DSTINVERT);
}

void Caret::invalidate() const {
  invalidate(rect());
}

void Caret::invalidate(const RECT& r) const {
  InvalidateRect(hwnd_, &r, FALSE);
}

void Caret::restart_blink() {
  blink_on_ = true;
  const UINT time = GetCaretBlinkTime();
  // INFINITE (or 0): a caret that does not blink.
  if (time == 0 || time == INFINITE) {
    KillTimer(hwnd_, kBlinkTimerId);
    return;
  }
  SetTimer(hwnd_, kBlinkTimerId, time, nullptr);
}

}  // namespace view
}  // namespace scrivel
