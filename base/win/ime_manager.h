// The input-method service: the three input-method calls the editing view
// needs. It has no state; one instance is published at start-up.
#pragma once

#include <windows.h>
#include <imm.h>

#include <memory>

namespace zevo {

// A window's input-method context (ImmGetContext), released to the window at
// the end (ImmReleaseContext). get() is null when the window has none (a null
// window, say); nothing is released then. A scope, neither copyable nor
// movable, like the window DCs of base/win/scoped_gdi.h.
class AutoReleaseImmContext {
 public:
  using Getter = HIMC(WINAPI*)(HWND wnd);
  using Releaser = BOOL(WINAPI*)(HWND wnd, HIMC context);

  explicit AutoReleaseImmContext(HWND wnd)
      : AutoReleaseImmContext(wnd, &ImmGetContext, &ImmReleaseContext) {}
  // With the two calls given: the system's release shows nowhere (the context
  // stays the window's), so a test counts the calls instead.
  AutoReleaseImmContext(HWND wnd, Getter get, Releaser release)
      : wnd_(wnd), release_(release), context_(get(wnd)) {}
  AutoReleaseImmContext(const AutoReleaseImmContext&) = delete;
  AutoReleaseImmContext& operator=(const AutoReleaseImmContext&) = delete;
  ~AutoReleaseImmContext() {
    if (context_) release_(wnd_, context_);
  }

  HIMC get() const { return context_; }

 private:
  HWND wnd_;  // not owned
  Releaser release_;
  HIMC context_;  // released to wnd_
};

class IMEManager {
 public:
  IMEManager() = default;
  IMEManager(const IMEManager&) = delete;
  IMEManager& operator=(const IMEManager&) = delete;

  // Sets the font the input method uses for its composition window.
  void set_font(HWND wnd, const LOGFONTW& font);
  // Places the composition window at (x, y) in client coordinates.
  void set_pos(HWND wnd, int x, int y);
  // The result string of the finished composition, zero-terminated, and its
  // length in *count; null and 0 when there is no result.
  std::unique_ptr<wchar_t[]> get_result(HWND wnd, int* count);
};

// The two calls of get_result's ImmGetCompositionStringW, behind a function
// of its signature so that its error results (IMM_ERROR_NODATA -1,
// IMM_ERROR_GENERAL -2) can be given to it in a test: returns the result
// string of context as get_result does. A size below one unit, or an error on
// either call, gives null and 0, never a negative count.
using CompositionStringGetter = LONG(WINAPI*)(HIMC context, DWORD index, void* buffer, DWORD bytes);
std::unique_ptr<wchar_t[]> read_composition_result(HIMC context, CompositionStringGetter get,
                                                   int* count);

// The process-wide instance, published by the process start-up.
IMEManager& ime();

}  // namespace zevo
