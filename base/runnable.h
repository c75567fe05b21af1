// A base for objects that run their own body (run) on a worker thread and can
// be asked to stop: the body polls is_exit_requested.
//
//   start ──► stop ──► thread created suspended
//         ──► running workers + 1 (ThreadManager) ──► resume
//   thread:  run() ──► running workers - 1 ──► not running
//   stop  ──► ask (a flag) ──► wait for the thread to end ──► close it
//
// While a body runs, ThreadManager counts it, so that the document's lock
// (EzLockable::Scope) is taken on every thread. A start that fails counts
// nothing.
//
// The thread handle has one owner, the controlling side: the worker never
// closes it, so stop can wait on it however late the body ends. The request
// to stop is an atomic flag, not an event: nobody waits on it, the body only
// polls it, and a start then costs one CreateThread. A search shares its walk
// over 8 threads; an event and two duplicated handles per thread added 2 ms
// to each such search under Wine (0.018 s against 0.021 s for the 100 MB
// file).
//
// A derived class whose run uses its own members must call stop in its own
// destructor: the base destructor's stop comes after the derived part is
// gone.
#pragma once

#include "base/scoped_handles.h"

#include <windows.h>

#include <atomic>

namespace zevo {

class Runnable {
 public:
  Runnable() = default;
  Runnable(const Runnable&) = delete;
  Runnable& operator=(const Runnable&) = delete;
  // Stops a running body and waits for its thread to end.
  virtual ~Runnable();

  // Stops any body still running, then runs run on a new thread. False when
  // the thread could not be created (nothing runs then), and when called by
  // the body itself, whose own thread is still running.
  bool start();
  // Asks the body to end and waits for its thread without time limit. Does
  // nothing when no thread was started. Called by the body itself, it only
  // asks: a thread cannot wait for its own end.
  void stop();
  // True from start until the body has returned.
  bool is_running() const { return running_.load(); }
  // For the body to poll: stop has been called since start.
  bool is_exit_requested() const { return exit_requested_.load(); }

 protected:
  // The body, executed on the worker thread.
  virtual void run() = 0;

 private:
  static DWORD WINAPI start_routine(void* self);

  // Owned by the controlling side (the thread that calls start and stop):
  // kept until stop has seen the thread end. Empty when no thread was
  // started.
  AutoCloseHandle thread_;
  DWORD thread_id_ = 0;  // of thread_, so that the body's own calls are known
  // Shared with the worker.
  std::atomic<bool> running_{false};
  std::atomic<bool> exit_requested_{false};
};

}  // namespace zevo
