// The two common controls the program wraps: the status bar of the main
// window and the combo boxes of its dialogs. Both are child controls that
// their parent window destroys; the objects own no window.
#pragma once

#include "base/win/window.h"

#include <windows.h>

namespace zevo {

class StatusBar : public Window {
 public:
  // Makes sure the common controls are initialised.
  StatusBar();

  bool pre_translate(MSG* msg) override;

  // Creates the status window at the bottom of parent (control id
  // kControlId) and fits it; false when it cannot be made.
  bool create(HWND parent);
  // Fits the bar to its parent again; returns its height when visible, else
  // 0. width() leaves room for the size grip unless the parent is maximised.
  int auto_resize(bool maximised);

  int width() const { return width_; }
  bool visible() const { return visible_; }

  static constexpr int kControlId = 1787;

 protected:
  int width_ = 0;
  bool visible_ = false;
};

// Attached to a dialog's existing combo box with set_handle.
class ComboBox : public Window {
 public:
  bool pre_translate(MSG* msg) override;

  // Selects the item whose text is text (ignoring case, searching from the
  // start); leaves the selection as it was when there is none.
  void select(const wchar_t* text);
};

}  // namespace zevo
