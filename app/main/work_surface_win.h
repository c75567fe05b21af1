// The main window's side of a long command (long_work.h): its clock, its
// status bar, and a pump of the thread's messages under a hook that keeps
// the user's input from the document (work_input.h) while the command runs.
//
//   pump  ──► (the first) hook on the thread's queue: every loop's
//             messages, also those of a resize or a scroll-bar drag the
//             pump enters
//         ──► paint, size, timers, other programs' questions; the program's
//             own messages (WM_APP on) and dropped files wait in the queue
//   ended ──► hook off; a close asked meanwhile is posted again, so that the
//             window then asks about the modified text as usual
//
// After a stopped command, note shows a quiet text ("Save stopped; ...") in
// the position part for kNoteMs, or until the next command's progress.
#pragma once

#include "app/main/lm_st_bar.h"
#include "app/main/long_work.h"
#include "base/scoped_handles.h"

#include <windows.h>

namespace lumora {

struct UnhookTraits {
  using Handle = HHOOK;
  static Handle empty() { return nullptr; }
  static bool release(Handle h) { return UnhookWindowsHookEx(h) != FALSE; }
};
using AutoUnhook = zevo::AutoRelease<UnhookTraits>;

class WorkSurface final : public LongWork::Surface {
 public:
  // The note's timer on the main window; its WM_TIMER comes to note_over.
  static constexpr UINT_PTR kNoteTimer = 0x574B;
  // Four seconds: long enough to be read after a glance at the bar.
  static constexpr UINT kNoteMs = 4000;

  explicit WorkSurface(LmStBar& bar) : bar_(bar) {}
  WorkSurface(const WorkSurface&) = delete;
  WorkSurface& operator=(const WorkSurface&) = delete;
  ~WorkSurface();

  // The main window, for the note's timer and the close posted again.
  void set_window(HWND window) { window_ = window; }

  uint64_t now_ms() override { return GetTickCount64(); }
  bool pump(bool paints) override;
  void show_progress(const zevo::String& text) override;
  void end_progress() override;
  void began(LongWork* work) override;
  void ended(LongWork* work) override;

  // A close of the window while a command runs: the command is asked to
  // stop and the close comes again after it; true then (the close waits).
  bool hold_close();
  // A command is running.
  bool busy() const { return work_ != nullptr; }

  void note(const zevo::String& text) override;
  // The note's time is over, or a command begins: the position comes back.
  void note_over();

 private:
  static LRESULT CALLBACK filter_input(int code, WPARAM wp, LPARAM lp);

  LmStBar& bar_;              // not owned
  HWND window_ = nullptr;     // not owned
  LongWork* work_ = nullptr;  // not owned: the running command's
  // The queue's hook, set from the first pump until work_ ends; where it
  // cannot be set the command runs without pumping, as long work did
  // before (nothing must reach the text).
  AutoUnhook hook_;
  bool escape_ = false;      // Esc seen since the last pump
  bool close_held_ = false;  // a close came while the command ran
  zevo::String note_;        // the note shown; empty: none
  zevo::String held_note_;   // told before the work had ended
};

}  // namespace lumora
