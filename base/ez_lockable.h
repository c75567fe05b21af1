// A critical section that an object embeds, and the scoped lock its
// operations take. The lock is entered only while worker threads exist
// (ThreadManager's counter is non-zero): with the main thread alone there is
// nobody to exclude, and the program starts no worker threads.
#pragma once

#include <windows.h>

namespace zevo {

class EzLockable {
 public:
  EzLockable() { InitializeCriticalSection(&section_); }
  EzLockable(const EzLockable&) = delete;
  EzLockable& operator=(const EzLockable&) = delete;
  ~EzLockable() { DeleteCriticalSection(&section_); }

  void lock() { EnterCriticalSection(&section_); }
  // Enters the section when no other thread holds it; false at once otherwise.
  bool try_lock() { return TryEnterCriticalSection(&section_) != FALSE; }
  void unlock() { LeaveCriticalSection(&section_); }

  // Enters the section for its own lifetime when worker threads are running
  // at construction, and leaves it again at the end of the scope (also when an
  // exception leaves the scope). The choice is made once: a thread that starts
  // or ends meanwhile does not change it.
  class Scope {
   public:
    explicit Scope(EzLockable& target);
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
    ~Scope();

    // Whether this scope entered the section.
    bool entered() const { return entered_; }

   private:
    EzLockable& target_;  // not owned
    bool entered_;
  };

 private:
  CRITICAL_SECTION section_;
};

}  // namespace zevo
