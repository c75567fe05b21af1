// The temporary start-up window: a plain top-level window whose title and
// client area show what the start-up understood of the command line (file
// name, character set identifier, line). It stands where the main window will
// stand, with the same start_up / show_up / message-loop steps, so that the
// start-up and the launcher can be seen working end to end.
#pragma once

#include "base/path.h"

#include <windows.h>

class StartupWindow {
 public:
  StartupWindow() = default;
  StartupWindow(const StartupWindow&) = delete;
  StartupWindow& operator=(const StartupWindow&) = delete;
  ~StartupWindow();

  bool start_up(const zevo::Path& file, int charset, int line);
  void show_up();
  // Runs until the window is destroyed.
  void run_message_loop();

 private:
  static LRESULT CALLBACK window_proc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp);

  HWND wnd_ = nullptr;
  zevo::String summary_;  // the text shown in the title and the client area
};
