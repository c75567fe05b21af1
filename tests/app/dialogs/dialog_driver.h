// Acts on the modal dialogs of this thread from inside their own message
// loops, as a user would: a thread timer looks at the thread's dialog
// windows every few milliseconds and, once one is there that the current
// step waits for, runs that step's action on it once and moves to the next
// step (the last action ends the dialog, typically by pressing a button).
// A dialog still open after a few seconds is cancelled, so that a test whose
// dialog never came or never went fails instead of hanging.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace lumora_test {

class DialogDriver {
 public:
  struct Step {
    std::function<bool(HWND dialog)> ready;  // whether this is the dialog to act on
    std::function<void(HWND dialog)> act;
  };

  // One step: on the first dialog holding a control with id ready_control
  // among its descendants.
  DialogDriver(int ready_control, std::function<void(HWND dialog)> act);
  explicit DialogDriver(std::vector<Step> steps);
  DialogDriver(const DialogDriver&) = delete;
  DialogDriver& operator=(const DialogDriver&) = delete;
  ~DialogDriver();

  // Whether every step's action ran.
  bool acted() const { return next_ == steps_.size(); }
  // How many steps ran.
  size_t steps_done() const { return next_; }

 private:
  static void CALLBACK on_timer(HWND, UINT, UINT_PTR, DWORD);
  void tick();

  static DialogDriver* active_;  // the one driver watching, or null
  std::vector<Step> steps_;
  size_t next_ = 0;  // the step to run next
  UINT_PTR timer_ = 0;
  int ticks_ = 0;
};

// The first descendant of window with control id id, or null.
HWND find_control(HWND window, int id);
// The items of a combo box, in order, and the selected one's text (empty for
// no selection).
std::vector<std::wstring> combo_items(HWND combo);
std::wstring combo_selection(HWND combo);
std::wstring window_text(HWND window);
// Presses a button the way a click does (BN_CLICKED to its dialog).
void press(HWND dialog, int button_id);

}  // namespace lumora_test
