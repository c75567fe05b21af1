// A base for objects that run their own body (run) on a worker thread and can
// be asked to stop: the body polls is_exit_requested.
//
//   start ──► stop ──► thread created suspended ──► stop event
//         ──► running workers + 1 (ThreadManager) ──► resume
//   thread:  run() ──► running workers - 1 ──► close and clear the handles
//   stop  ──► signal the event ──► wait for the thread to end
//
// While a body runs, ThreadManager counts it, so that the document's lock
// (EzLockable::Scope) is taken on every thread. A start that fails counts
// nothing.
//
// The thread's start routine closes the handles as soon as run returns, while
// stop may be using them from the controlling thread. So that stop never
// signals or waits on a handle that was just closed (or already reused for
// another object), start keeps a duplicate of each for stop's own use and
// stop closes those after the thread has ended.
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
  // the thread or its stop event could not be created (nothing runs then),
  // and when called by the body itself, whose own thread is still running.
  bool start();
  // Asks the body to end and waits for its thread without time limit. Does
  // nothing when no thread was started. Called by the body itself, it only
  // asks: a thread cannot wait for its own end.
  void stop();
  // True from start until the body has returned.
  bool is_running() const { return thread_.load() != nullptr; }
  // For the body to poll: stop has been called since start.
  bool is_exit_requested() const;

 protected:
  // The body, executed on the worker thread.
  virtual void run() = 0;

 private:
  static DWORD WINAPI start_routine(void* self);

  // The worker's own handles, owned by the worker thread: its start routine
  // clears them when run returns and closes them as it ends. Null when no
  // thread runs. Shared between the threads, hence atomic and not scoped.
  std::atomic<HANDLE> thread_{nullptr};
  std::atomic<HANDLE> stop_event_{nullptr};
  // Duplicates owned by the controlling side, for stop: they stay valid until
  // stop has seen the thread end. Empty when no thread was started.
  AutoCloseHandle joined_thread_;
  AutoCloseHandle joined_event_;
};

}  // namespace zevo
