// Counts the worker threads that are running. The document takes its lock
// only while this is non-zero; the program starts no worker threads, so in
// practice the count stays at zero.
#pragma once

namespace zevo {

class ThreadManager {
 public:
  ThreadManager() = default;
  ThreadManager(const ThreadManager&) = delete;
  ThreadManager& operator=(const ThreadManager&) = delete;

  int running() const { return running_; }
  void thread_started() { ++running_; }
  void thread_ended() { --running_; }

 private:
  int running_ = 0;
};

// The process-wide instance, published by the process start-up.
ThreadManager& thread_manager();

}  // namespace zevo
