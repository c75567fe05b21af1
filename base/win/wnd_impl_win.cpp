// Windows of classes this program registers, reached through a per-object
// thunk instead of a handle-to-object lookup.
#include "base/win/window.h"

#include "base/app.h"

#include <cstdint>
#include <cstring>

namespace zevo {

namespace {

// The routine is 13 bytes; the thunk asks for, and flushes, 22 (VirtualAlloc
// hands out a whole page whatever is asked).
constexpr SIZE_T kThunkCode = 13;
constexpr SIZE_T kThunkBytes = 22;

// What create hands to WM_CREATE through lpCreateParams.
struct CreateRecord {
  WndImpl* object;
  void* param;  // the caller's creation parameter, put back for on_create
};

}  // namespace

WndImpl::WndImpl(const wchar_t* class_name, DWORD style, DWORD ex_style)
    : class_name_(class_name),
      style_(style),
      ex_style_(ex_style),
      thunk_(VirtualAlloc(nullptr, kThunkBytes, MEM_COMMIT | MEM_RESERVE, PAGE_EXECUTE_READWRITE)) {
}

WndImpl::~WndImpl() {
  if (wnd_) {
    // The derived part is gone: let the window fall back to the start-up
    // procedure (DefWindowProcW) before it goes, so that no message of its
    // destruction runs through the thunk into this half-destroyed object.
    HWND wnd = wnd_;
    wnd_ = nullptr;
    SetWindowLongW(wnd, GWL_WNDPROC, reinterpret_cast<LONG>(&startup_proc));
    if (ends_loop_) PostQuitMessage(0);
    DestroyWindow(wnd);
  }
}

bool WndImpl::pre_translate(MSG*) {
  return false;
}

ATOM WndImpl::register_class(WNDCLASSEXW* wc) {
  wc->cbSize = sizeof(WNDCLASSEXW);
  wc->hInstance = app().instance();
  wc->lpfnWndProc = &startup_proc;
  return RegisterClassExW(wc);
}

bool WndImpl::create(const wchar_t* title, HWND parent, int x, int y, int width, int height,
                     void* param) {
  if (!thunk_) return false;
  CreateRecord record = {this, param};
  HWND wnd = CreateWindowExW(ex_style_, class_name_, title, style_, x, y, width, height, parent,
                             nullptr, app().instance(), &record);
  return wnd != nullptr;
}

void WndImpl::destroy() {
  if (wnd_) DestroyWindow(wnd_);
}

void WndImpl::on_create(CREATESTRUCTW*) {}
void WndImpl::on_destroy() {}
bool WndImpl::on_command(UINT, HWND) {
  return false;
}
LRESULT WndImpl::on_message(UINT msg, WPARAM wp, LPARAM lp) {
  return DefWindowProcW(wnd_, msg, wp, lp);
}

void WndImpl::install_thunk() {
  unsigned char* code = static_cast<unsigned char*>(thunk_.get());
  const uint32_t object = reinterpret_cast<uintptr_t>(this);
  // The jump is relative to the end of the routine.
  const uint32_t target = reinterpret_cast<uintptr_t>(&dispatch);
  const uint32_t rel = target - (reinterpret_cast<uintptr_t>(code) + kThunkCode);
  code[0] = 0xC7;  // mov dword [esp+4], imm32: the window-handle argument
  code[1] = 0x44;
  code[2] = 0x24;
  code[3] = 0x04;
  std::memcpy(code + 4, &object, 4);
  code[8] = 0xE9;  // jmp rel32
  std::memcpy(code + 9, &rel, 4);
  FlushInstructionCache(GetCurrentProcess(), code, kThunkBytes);
  SetWindowLongW(wnd_, GWL_WNDPROC, reinterpret_cast<LONG>(code));
}

LRESULT CALLBACK WndImpl::startup_proc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg != WM_CREATE) return DefWindowProcW(wnd, msg, wp, lp);
  auto* cs = reinterpret_cast<CREATESTRUCTW*>(lp);
  auto* record = static_cast<CreateRecord*>(cs->lpCreateParams);
  WndImpl* self = record->object;
  cs->lpCreateParams = record->param;
  self->wnd_ = wnd;
  self->install_thunk();
  self->on_create(cs);
  return 0;
}

LRESULT CALLBACK WndImpl::dispatch(WndImpl* self, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_COMMAND:
      if (!self->on_command(LOWORD(wp), reinterpret_cast<HWND>(lp))) {
        return DefWindowProcW(self->wnd_, msg, wp, lp);
      }
      return 0;
    case WM_DESTROY:
      self->on_destroy();
      SetWindowLongW(self->wnd_, GWL_WNDPROC, reinterpret_cast<LONG>(&startup_proc));
      if (self->ends_loop_) PostQuitMessage(0);
      self->wnd_ = nullptr;
      return 0;
    default:
      return self->on_message(msg, wp, lp);
  }
}

}  // namespace zevo
