#include "app/main/work_surface_win.h"

#include "app/main/work_input.h"

namespace lumora {

namespace {

// The surface whose hook is set: the program has one main thread and one
// command at a time on it. A hook procedure gets no pointer of its own.
WorkSurface* g_hooked = nullptr;  // not owned

// At most this many messages per pump, so that a flood of them (mouse moves
// over the window) cannot hold the command up.
constexpr int kMessagesPerPump = 64;

}  // namespace

WorkSurface::~WorkSurface() {
  if (g_hooked == this) g_hooked = nullptr;
}

LRESULT CALLBACK WorkSurface::filter_input(int code, WPARAM wp, LPARAM lp) {
  // Only a message taken off the queue: a look without PM_REMOVE comes
  // again when it is taken.
  if (code == HC_ACTION && wp == PM_REMOVE && g_hooked) {
    MSG* msg = reinterpret_cast<MSG*>(lp);
    switch (work_input(msg->message, msg->wParam)) {
      case WorkInput::kPass:
        break;
      case WorkInput::kStop:
        g_hooked->escape_ = true;
        msg->message = WM_NULL;
        break;
      case WorkInput::kIgnore:
        msg->message = WM_NULL;
        break;
    }
  }
  return CallNextHookEx(nullptr, code, wp, lp);
}

bool WorkSurface::pump(bool paints) {
  // Set at the first pump, 30 ms into the work: the many short searches
  // end before and never set one.
  if (!hook_ && work_) {
    hook_.reset(SetWindowsHookExW(WH_GETMESSAGE, filter_input, nullptr, GetCurrentThreadId()));
    if (hook_) g_hooked = this;
  }
  if (!hook_) return false;
  // Two ranges leave WM_DROPFILES and WM_APP on in the queue; without
  // paints, the keys alone are taken (the hook hears Esc in them).
  static const UINT kRanges[][2] = {{0, WM_DROPFILES - 1}, {WM_DROPFILES + 1, WM_APP - 1}};
  static const UINT kKeys[][2] = {{WM_KEYFIRST, WM_KEYLAST}};
  const UINT(*ranges)[2] = paints ? kRanges : kKeys;
  const int count = paints ? 2 : 1;
  MSG msg;
  int taken = 0;
  for (int r = 0; r < count; ++r) {
    while (taken < kMessagesPerPump &&
           PeekMessageW(&msg, nullptr, ranges[r][0], ranges[r][1], PM_REMOVE)) {
      ++taken;
      if (msg.message == WM_QUIT) {
        // For the main loop, after the command, which ends here.
        PostQuitMessage(static_cast<int>(msg.wParam));
        return true;
      }
      DispatchMessageW(&msg);
    }
  }
  const bool escape = escape_;
  escape_ = false;
  return escape;
}

void WorkSurface::show_progress(const zevo::String& text) {
  bar_.set_progress(text.c_str());
  // At once, also where the pumps take no paints: the bar shows no text of
  // the document.
  if (bar_.hwnd()) UpdateWindow(bar_.hwnd());
}

void WorkSurface::end_progress() {
  bar_.end_progress();
}

void WorkSurface::began(LongWork* work) {
  if (work_) return;  // one at a time: an inner one neither hooks nor pumps
  work_ = work;
  note_over();
  escape_ = false;
}

void WorkSurface::ended(LongWork* work) {
  if (work != work_) return;
  work_ = nullptr;
  hook_.reset();
  g_hooked = nullptr;
  if (close_held_ && window_) PostMessageW(window_, WM_CLOSE, 0, 0);
  close_held_ = false;
  if (held_note_.length() > 0) {
    note(held_note_);
    held_note_ = zevo::String();
  }
}

bool WorkSurface::hold_close() {
  if (!work_) return false;
  work_->request_stop();
  close_held_ = true;
  return true;
}

void WorkSurface::note(const zevo::String& text) {
  // Told while the work is still ending: shown after its progress has gone.
  if (work_) {
    held_note_ = text;
    return;
  }
  bar_.set_progress(text.c_str());
  note_ = text;
  if (window_) SetTimer(window_, kNoteTimer, kNoteMs, nullptr);
}

void WorkSurface::note_over() {
  if (note_.length() == 0) return;
  if (window_) KillTimer(window_, kNoteTimer);
  // Only the note itself goes: a file's load may have put its own progress
  // over it meanwhile.
  if (lstrcmpW(bar_.progress_text().c_str(), note_.c_str()) == 0) bar_.end_progress();
  note_ = zevo::String();
}

}  // namespace lumora
