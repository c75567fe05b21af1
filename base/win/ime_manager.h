// The input-method service: the three input-method calls the editing view
// needs. It has no state; one instance is published at start-up.
#pragma once

#include <windows.h>
#include <imm.h>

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

// The two calls of get_result's ImmGetCompositionStringW, behind a function
// of its signature so that its error results (IMM_ERROR_NODATA -1,
// IMM_ERROR_GENERAL -2) can be given to it in a test: returns the result
// string of context as get_result does. A size below one unit, or an error on
// either call, gives null and 0, never a negative count.
using CompositionStringGetter = LONG(WINAPI*)(HIMC context, DWORD index, void* buffer, DWORD bytes);
wchar_t* read_composition_result(HIMC context, CompositionStringGetter get, int* count);

// The process-wide instance, published by the process start-up.
IMEManager& ime();

}  // namespace zevo
