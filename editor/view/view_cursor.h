// What the layout engine tells the caret and selection that live on top of
// it: text changes, a new layout, and scrolling (the caret is hidden while
// pixels move).
#pragma once

#include "editor/doc/dpos.h"

namespace scrivel {
namespace view {

class ViewCursor {
 public:
  // The text from s to e was replaced by text ending at e2 (see
  // DocEvHandler::on_text_update). Rows and scroll state are already new.
  virtual void on_text_update(const DPos& s, const DPos& e, const DPos& e2, bool normal) = 0;
  // Rows moved (new wrapping, font or window size): positions are recomputed.
  virtual void reset_pos() = 0;
  virtual void hide_caret() = 0;
  // Between these, the caret's moves are told to its listener only once,
  // when the last hold is released; the view holds them over a text change,
  // so that the listener hears after the change is marked for repainting.
  virtual void hold_moves() = 0;
  virtual void release_moves() = 0;
  // Puts the caret where its position is now shown, and shows it.
  virtual void show_caret() = 0;

 protected:
  ~ViewCursor() = default;
};

}  // namespace view
}  // namespace scrivel
