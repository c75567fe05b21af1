// The system caret calls, each only while this caret exists.
#include "editor/view/caret.h"

namespace scrivel {
namespace view {

Caret::~Caret() {
  destroy();
}

bool Caret::create(int width, int height) {
  destroy();
  created_ = CreateCaret(hwnd_, nullptr, width, height) != FALSE;
  return created_;
}

void Caret::destroy() {
  if (!created_) return;
  DestroyCaret();
  created_ = false;
}

void Caret::show() {
  if (created_) ShowCaret(hwnd_);
}

void Caret::hide() {
  if (created_) HideCaret(hwnd_);
}

void Caret::set_pos(int x, int y) {
  if (created_) SetCaretPos(x, y);
}

}  // namespace view
}  // namespace scrivel
