// Acts on a modal dialog of this thread from inside the dialog's own message
// loop, as a user would: a thread timer looks for the dialog window every few
// milliseconds and, once it is there with the control the test waits for,
// runs the test's action on it once (which ends the dialog, typically by
// pressing a button). A dialog that never shows up, or that the action left
// open, is cancelled after a few seconds so that the test fails instead of
// hanging.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace lumora_test {

class DialogDriver {
 public:
  // Starts watching for a top-level dialog of this thread (class #32770)
  // holding a control with id ready_control among its descendants.
  DialogDriver(int ready_control, std::function<void(HWND dialog)> act);
  DialogDriver(const DialogDriver&) = delete;
  DialogDriver& operator=(const DialogDriver&) = delete;
  ~DialogDriver();

  // Whether the action ran; false after a dialog never came.
  bool acted() const { return acted_; }
  // Whether a dialog had to be cancelled after the time limit.
  bool timed_out() const { return timed_out_; }

 private:
  static void CALLBACK on_timer(HWND, UINT, UINT_PTR, DWORD);
  void tick();

  static DialogDriver* active_;  // the one driver watching, or null
  int ready_control_;
  std::function<void(HWND)> act_;
  UINT_PTR timer_ = 0;
  int ticks_ = 0;
  bool acted_ = false;
  bool timed_out_ = false;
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
