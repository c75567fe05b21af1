// The input-method service: the three input-method calls the editing view
// needs. It has no state; one instance is published at start-up.
#pragma once

#include <windows.h>

namespace zevo {

class IMEManager {
 public:
  IMEManager() = default;
  IMEManager(const IMEManager&) = delete;
  IMEManager& operator=(const IMEManager&) = delete;

  // Sets the font the input method uses for its composition window.
  void set_font(HWND wnd, const LOGFONTW& font);
  // Places the composition window at (x, y) in client coordinates.
  void set_pos(HWND wnd, int x, int y);
  // Returns a new array (the caller delete[]s it) holding the result string
  // of the finished composition, and its length in *count; null and 0 when
  // there is no result.
  wchar_t* get_result(HWND wnd, int* count);
};

// The process-wide instance, published by the process start-up.
IMEManager& ime();

}  // namespace zevo
