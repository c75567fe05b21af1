// Worker threads: the start routine, starting and stopping.
#include "base/runnable.h"

#include "base/thread_manager.h"

#include <utility>

namespace zevo {

Runnable::~Runnable() {
  stop();
}

// A thread of the system starts on a stack aligned to 4 bytes, while the
// compiler keeps 16 for the SSE2 values the decoders, the lexer and the
// search scan spill there: the start routine aligns it once for every body.
__attribute__((force_align_arg_pointer)) DWORD WINAPI Runnable::start_routine(void* self) {
  Runnable* runnable = static_cast<Runnable*>(self);
  runnable->run();
  // Raised by start before this thread could run. Lowered before the body
  // counts as ended, so that whoever has seen it end sees the count back.
  thread_manager().thread_ended();
  runnable->running_.store(false);
  return 0;
}

bool Runnable::start() {
  if (thread_ && thread_id_ == GetCurrentThreadId()) return false;
  stop();

  DWORD id = 0;
  AutoCloseHandle thread(CreateThread(nullptr, 0, start_routine, this, CREATE_SUSPENDED, &id));
  if (!thread) return false;
  // Nothing can fail from here: the body is counted as running before its
  // thread can run, and its start routine lowers the count again.
  exit_requested_.store(false);
  running_.store(true);
  thread_manager().thread_started();
  thread_ = std::move(thread);
  thread_id_ = id;
  ResumeThread(thread_.get());
  return true;
}

void Runnable::stop() {
  if (!thread_) return;
  exit_requested_.store(true);
  if (thread_id_ == GetCurrentThreadId()) return;
  WaitForSingleObject(thread_.get(), INFINITE);
  thread_.reset();
  thread_id_ = 0;
  exit_requested_.store(false);
}

}  // namespace zevo
