// The input-method calls the cursor makes, behind an interface so that the
// cursor can be driven without a real input method (none runs on a plain X
// display): SystemInputMethod forwards to the process's IMEManager.
#pragma once

#include <windows.h>

#include <memory>

namespace scrivel {
namespace view {

class InputMethod {
 public:
  // The font of the composition window.
  virtual void set_font(HWND wnd, const LOGFONTW& font) = 0;
  // The composition window's place, in client coordinates.
  virtual void set_pos(HWND wnd, int x, int y) = 0;
  // The finished composition's units, zero-terminated, and their number in
  // *count; null and 0 when there is none.
  virtual std::unique_ptr<wchar_t[]> get_result(HWND wnd, int* count) = 0;

 protected:
  ~InputMethod() = default;
};

class SystemInputMethod final : public InputMethod {
 public:
  void set_font(HWND wnd, const LOGFONTW& font) override;
  void set_pos(HWND wnd, int x, int y) override;
  std::unique_ptr<wchar_t[]> get_result(HWND wnd, int* count) override;
};

}  // namespace view
}  // namespace scrivel
