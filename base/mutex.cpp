// The named cross-process mutex.
#include "base/mutex.h"

namespace zevo {

Mutex::Mutex(const wchar_t* name) : handle_(CreateMutexW(nullptr, TRUE, name)) {
  if (!handle_) return;
  // Initial ownership is granted only to the creator; an existing mutex must
  // be waited for. The wait returns at once when nobody holds it, and also
  // when this thread holds it already (ownership is counted).
  if (GetLastError() != ERROR_ALREADY_EXISTS) return;
  DWORD result = WaitForSingleObject(handle_, INFINITE);
  if (result == WAIT_OBJECT_0 || result == WAIT_ABANDONED) return;
  // Not held: close, so that the destructor does not release what it never got.
  CloseHandle(handle_);
  handle_ = nullptr;
}

Mutex::~Mutex() {
  if (!handle_) return;
  ReleaseMutex(handle_);
  CloseHandle(handle_);
}

}  // namespace zevo
