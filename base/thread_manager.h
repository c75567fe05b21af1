// Counts the worker threads that are running. The document takes its lock
// only while this is non-zero. Runnable raises it for each of its bodies,
// from before the thread can run until after the body has returned, so that
// no worker ever runs while the count says none does; workers and the main
// thread change it at once, hence atomic.
#pragma once

#include <atomic>

namespace zevo {

class ThreadManager {
 public:
  ThreadManager() = default;
  ThreadManager(const ThreadManager&) = delete;
  ThreadManager& operator=(const ThreadManager&) = delete;

  int running() const { return running_.load(); }
  void thread_started() { ++running_; }
  void thread_ended() { --running_; }

 private:
  std::atomic<int> running_{0};
};

// The process-wide instance, published by the process start-up.
ThreadManager& thread_manager();

}  // namespace zevo
