// Worker threads: the start routine, starting and stopping.
#include "base/runnable.h"

namespace zevo {

namespace {
bool duplicate(HANDLE original, HANDLE* copy) {
  HANDLE self = GetCurrentProcess();
  return DuplicateHandle(self, original, self, copy, 0, FALSE, DUPLICATE_SAME_ACCESS) != FALSE;
}
}  // namespace

Runnable::~Runnable() {
  stop();
}

DWORD WINAPI Runnable::start_routine(void* self) {
  Runnable* runnable = static_cast<Runnable*>(self);
  runnable->run();
  // The controlling side waits on its own duplicates, so closing these cannot
  // pull a handle from under a waiting stop.
  CloseHandle(runnable->thread_.exchange(nullptr));
  CloseHandle(runnable->stop_event_.exchange(nullptr));
  return 0;
}

bool Runnable::start() {
  if (joined_thread_ && GetThreadId(joined_thread_) == GetCurrentThreadId()) return false;
  stop();

  HANDLE event = CreateEventW(nullptr, TRUE, FALSE, nullptr);  // manual reset, not signalled
  if (!event) return false;
  HANDLE thread = CreateThread(nullptr, 0, start_routine, this, CREATE_SUSPENDED, nullptr);
  if (!thread) {
    CloseHandle(event);
    return false;
  }
  HANDLE joined_thread = nullptr;
  HANDLE joined_event = nullptr;
  if (!duplicate(thread, &joined_thread) || !duplicate(event, &joined_event)) {
    // The thread has not executed a single instruction yet (not even the
    // loader's thread notifications), so ending it holds no lock and loses
    // nothing.
    TerminateThread(thread, 0);
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
    CloseHandle(event);
    if (joined_thread) CloseHandle(joined_thread);
    return false;
  }
  thread_.store(thread);
  stop_event_.store(event);
  joined_thread_ = joined_thread;
  joined_event_ = joined_event;
  ResumeThread(thread);
  return true;
}

void Runnable::stop() {
  if (!joined_thread_) return;
  SetEvent(joined_event_);
  if (GetThreadId(joined_thread_) == GetCurrentThreadId()) return;
  WaitForSingleObject(joined_thread_, INFINITE);
  CloseHandle(joined_thread_);
  CloseHandle(joined_event_);
  joined_thread_ = nullptr;
  joined_event_ = nullptr;
}

bool Runnable::is_exit_requested() const {
  return joined_event_ && WaitForSingleObject(joined_event_, 0) == WAIT_OBJECT_0;
}

}  // namespace zevo
