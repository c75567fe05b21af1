#include "app/main/outside_change_watch_win.h"

#include <cwchar>
#include <utility>

namespace lumora {

bool OutsideChangeWatch::follow(HWND window, UINT message, const wchar_t* file) {
  zevo::Path folder(file);
  folder.strip_to_directory();
  // Kept while its thread still waits; one whose folder went has ended, and
  // a save there again starts anew.
  if (watching() && window == window_ && message == message_ &&
      _wcsicmp(folder.c_str(), folder_.c_str()) == 0)
    return true;
  stop();
  if (folder.length() == 0) return false;
  // The file's own writes, its size and its name (deleted, renamed, made):
  // what a stamp compares. Not the subfolders: nothing there is the file.
  zevo::AutoRelease<FindCloseChangeTraits> change(FindFirstChangeNotificationW(
      folder.c_str(), FALSE,
      FILE_NOTIFY_CHANGE_LAST_WRITE | FILE_NOTIFY_CHANGE_SIZE | FILE_NOTIFY_CHANGE_FILE_NAME));
  zevo::AutoCloseHandle stop_event(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  if (!change || !stop_event) return false;
  change_ = std::move(change);
  stop_ = std::move(stop_event);
  window_ = window;
  message_ = message;
  thread_.reset(CreateThread(nullptr, 0, &OutsideChangeWatch::run, this, 0, nullptr));
  if (!thread_) {
    change_.reset();
    stop_.reset();
    return false;
  }
  folder_ = folder;
  return true;
}

void OutsideChangeWatch::stop() {
  if (thread_) {
    SetEvent(stop_.get());
    WaitForSingleObject(thread_.get(), INFINITE);
    thread_.reset();
  }
  change_.reset();
  stop_.reset();
  folder_ = zevo::Path();
}

DWORD WINAPI OutsideChangeWatch::run(void* self) {
  static_cast<OutsideChangeWatch*>(self)->wait_for_changes();
  return 0;
}

void OutsideChangeWatch::wait_for_changes() {
  const HANDLE handles[] = {stop_.get(), change_.get()};
  DWORD timeout = INFINITE;  // kQuietMs while a burst of changes goes on
  for (;;) {
    const DWORD woke = WaitForMultipleObjects(2, handles, FALSE, timeout);
    if (woke == WAIT_OBJECT_0 + 1) {
      // Armed again at once, so that no change of the burst is missed.
      if (!FindNextChangeNotification(change_.get())) return;
      timeout = kQuietMs;
    } else if (woke == WAIT_TIMEOUT) {
      PostMessageW(window_, message_, 0, 0);
      timeout = INFINITE;
    } else {
      return;  // stopped, or a handle failed
    }
  }
}

}  // namespace lumora
