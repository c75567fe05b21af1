// The folder of the open file, watched for changes made by other programs:
// a thread of its own waits on the system's change notification of the
// folder (a write, a change of size, a name made, removed or renamed) and,
// once the folder has been quiet for kQuietMs, posts a message to the
// window, which then compares the file's stamp (outside_change.h).
//
//   follow(folder of the file) ──► thread: wait(change | stop)
//        change ──► wait until kQuietMs pass without another ──► PostMessage
//        stop   ──► the thread ends; follow or the destructor joins it
//
// The notification says only that something in the folder changed, not
// what: the window's check is one stamp of one file (a CreateFileW and a
// GetFileInformationByHandle), cheap enough for any change in the folder.
#pragma once

#include "base/path.h"
#include "base/scoped_handles.h"

#include <windows.h>

namespace lumora {

class OutsideChangeWatch {
 public:
  // A program saving a file often writes it in several steps (a temporary
  // file, a rename, its attributes): one message for the burst, and a file
  // read once it is whole. 200 ms is well below what a user notices and
  // above the steps of one save (under 10 ms each here).
  static constexpr DWORD kQuietMs = 200;

  OutsideChangeWatch() = default;
  OutsideChangeWatch(const OutsideChangeWatch&) = delete;
  OutsideChangeWatch& operator=(const OutsideChangeWatch&) = delete;
  ~OutsideChangeWatch() { stop(); }

  // Watches the folder that holds file (a full path) and posts message to
  // window after each burst of changes there. The folder already watched is
  // kept as it is. False when the folder cannot be watched (a drive
  // without notifications, a folder gone): then nothing is watched.
  bool follow(HWND window, UINT message, const wchar_t* file);
  // Ends the thread and waits for it; nothing is watched afterwards.
  void stop();
  // A thread waits on a folder (it ends by itself when the folder's
  // notification fails, as when the folder goes).
  bool watching() const { return thread_ && WaitForSingleObject(thread_.get(), 0) == WAIT_TIMEOUT; }

 private:
  static DWORD WINAPI run(void* self);
  void wait_for_changes();

  struct FindCloseChangeTraits {
    using Handle = HANDLE;
    static Handle empty() { return INVALID_HANDLE_VALUE; }
    static bool release(Handle h) { return FindCloseChangeNotification(h) != FALSE; }
  };

  zevo::Path folder_;      // the one watched; empty when none
  HWND window_ = nullptr;  // not owned
  UINT message_ = 0;
  // The thread reads the two handles until it ends: stop joins it before
  // either closes, and the members are declared so that the thread's owner
  // goes first.
  zevo::AutoCloseHandle stop_;  // an event, set to end the thread
  zevo::AutoRelease<FindCloseChangeTraits> change_;
  zevo::AutoCloseHandle thread_;
};

}  // namespace lumora
