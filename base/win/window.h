// Windows as objects, and the message loop.
//
//   Window    the handle and the loop's pre_translate hook
//   WndImpl   a window of a class this program registers; each object owns a
//             13-byte thunk that puts the object's address where the window
//             handle was and jumps to the dispatcher:
//               C7 44 24 04 <object>   mov dword [esp+4], object
//               E9 <rel32>             jmp dispatch
//   DlgImpl   (base/win/dlg_impl.h) a dialog from the program's resources
//
// Destruction: a window's on_destroy is a virtual of the derived class, and a
// base-class destructor can no longer reach it (the derived part is gone by
// then). So whoever ends an object whose window may still exist destroys the
// window first, while the object is whole: the most-derived class calls
// destroy() (or end() for a dialog) in its destructor, or the owner does
// before deleting. ~WndImpl and ~DlgImpl call no virtual: they only detach
// the object from a window that is left and destroy that window without
// telling the object.
#pragma once

#include "base/object.h"
#include "base/scoped_handles.h"

#include <windows.h>

namespace zevo {

class Window : public Object {
 public:
  Window() = default;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  HWND hwnd() const { return wnd_; }
  void set_handle(HWND wnd) { wnd_ = wnd; }

  // Sees every message of the loop run for this window before it is
  // translated and dispatched; true when it took the message.
  virtual bool pre_translate(MSG* msg) = 0;

  // Moves the window, keeping its size and z-order, so that its centre meets
  // the centre of other's rectangle or, for null, of the desktop work area.
  void center_on(HWND other);
  // Makes this the foreground window, also when another thread owns the
  // current one.
  void bring_to_front();

  // Runs the thread's message loop until this window is destroyed (its
  // WM_DESTROY posts the quit message); returns the quit code, or -1 at once
  // when there is no window.
  int run_message_loop();

 protected:
  HWND wnd_ = nullptr;      // null while no window exists
  bool ends_loop_ = false;  // true while this window's message loop runs
};

class WndImpl : public Window {
 public:
  // class_name is a static text that outlives the object.
  WndImpl(const wchar_t* class_name, DWORD style, DWORD ex_style);
  // Frees the thunk. A window still left (see the top of this file) is
  // destroyed without on_destroy.
  ~WndImpl() override;

  bool pre_translate(MSG* msg) override;

  // Fills in the size, instance and start-up window procedure of wc and
  // registers the class; the atom, or 0 on failure.
  static ATOM register_class(WNDCLASSEXW* wc);

  // Creates the window; on_create sees param as the creation parameter.
  // False when there is no window (or no thunk to route it through).
  bool create(const wchar_t* title, HWND parent, int x, int y, int width, int height, void* param);
  // Destroys the window if there is one; on_destroy runs.
  void destroy();

 protected:
  virtual void on_create(CREATESTRUCTW* cs);
  virtual void on_destroy();
  // True when the command was handled; otherwise it goes to DefWindowProcW.
  virtual bool on_command(UINT id, HWND control);
  virtual LRESULT on_message(UINT msg, WPARAM wp, LPARAM lp);

 private:
  // Every message of a class until WM_CREATE installs the thunk, and again
  // after WM_DESTROY.
  static LRESULT CALLBACK startup_proc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp);
  // Reached through the thunk: the first argument is the object.
  static LRESULT CALLBACK dispatch(WndImpl* self, UINT msg, WPARAM wp, LPARAM lp);
  void install_thunk();

  const wchar_t* class_name_;  // not owned: static
  DWORD style_;
  DWORD ex_style_;
  zevo::AutoVirtualFree thunk_;  // kThunkBytes of VirtualAlloc'd code, or empty
};

}  // namespace zevo
