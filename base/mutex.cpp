// The named cross-process mutex.
#include "base/mutex.h"

namespace zevo {

Mutex::Mutex(const wchar_t* name) : handle_(CreateMutexW(nullptr, TRUE, name)) {
  if (!handle_) return;
  // Initial ownership is granted only to the creator; an existing mutex must
  // be waited for. The wait returns at once when nobody holds it, and also
  // when this thread holds it already (ownership is counted). GetLastError
  // is still CreateMutexW's: taking the handle into handle_ calls nothing.
  if (GetLastError() != ERROR_ALREADY_EXISTS) return;
  DWORD result = WaitForSingleObject(handle_.get(), INFINITE);
  if (result == WAIT_OBJECT_0 || result == WAIT_ABANDONED) return;
  // Not held: close, so that the destructor does not release what it never got.
  handle_.reset();
}

Mutex::~Mutex() {
  if (handle_) ReleaseMutex(handle_.get());
}

}  // namespace zevo
