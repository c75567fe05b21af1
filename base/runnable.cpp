// Worker threads: the start routine, starting and stopping.
#include "base/runnable.h"

#include "base/thread_manager.h"

#include <utility>

namespace zevo {

namespace {
// A second handle to the same object with the same access; empty on failure.
AutoCloseHandle duplicate(HANDLE original) {
  HANDLE self = GetCurrentProcess();
  HANDLE copy = nullptr;
  if (!DuplicateHandle(self, original, self, &copy, 0, FALSE, DUPLICATE_SAME_ACCESS))
    return AutoCloseHandle();
  return AutoCloseHandle(copy);
}
}  // namespace

Runnable::~Runnable() {
  stop();
}

DWORD WINAPI Runnable::start_routine(void* self) {
  Runnable* runnable = static_cast<Runnable*>(self);
  runnable->run();
  // Raised by start before this thread could run. Lowered before the thread
  // ends, so that a stop that has seen it end sees the count back.
  thread_manager().thread_ended();
  // The worker's own handles, cleared (is_running is false from here) and
  // closed as the routine returns. The controlling side waits on its own
  // duplicates, so closing these cannot pull a handle from under a waiting
  // stop.
  AutoCloseHandle own_thread(runnable->thread_.exchange(nullptr));
  AutoCloseHandle own_event(runnable->stop_event_.exchange(nullptr));
  return 0;
}

bool Runnable::start() {
  if (joined_thread_ && GetThreadId(joined_thread_.get()) == GetCurrentThreadId()) return false;
  stop();

  // Manual reset, not signalled.
  AutoCloseHandle event(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  if (!event) return false;
  AutoCloseHandle thread(CreateThread(nullptr, 0, start_routine, this, CREATE_SUSPENDED, nullptr));
  if (!thread) return false;
  AutoCloseHandle joined_thread = duplicate(thread.get());
  AutoCloseHandle joined_event = duplicate(event.get());
  if (!joined_thread || !joined_event) {
    // The thread has not executed a single instruction yet (not even the
    // loader's thread notifications), so ending it holds no lock and loses
    // nothing. The owners then close the thread, the event and any duplicate.
    TerminateThread(thread.get(), 0);
    WaitForSingleObject(thread.get(), INFINITE);
    return false;
  }
  // Nothing can fail from here: the body is counted as running before its
  // thread can run, and its start routine lowers the count again.
  thread_manager().thread_started();
  // The worker thread owns its own handles from here: its start routine
  // closes them (not before it runs, and it is still suspended).
  HANDLE worker = thread.release();
  thread_.store(worker);
  stop_event_.store(event.release());
  joined_thread_ = std::move(joined_thread);
  joined_event_ = std::move(joined_event);
  ResumeThread(worker);
  return true;
}

void Runnable::stop() {
  if (!joined_thread_) return;
  SetEvent(joined_event_.get());
  if (GetThreadId(joined_thread_.get()) == GetCurrentThreadId()) return;
  WaitForSingleObject(joined_thread_.get(), INFINITE);
  joined_thread_.reset();
  joined_event_.reset();
}

bool Runnable::is_exit_requested() const {
  return joined_event_ && WaitForSingleObject(joined_event_.get(), 0) == WAIT_OBJECT_0;
}

}  // namespace zevo
