// EzLockable's scoped lock: entered only while worker threads are counted,
// left at the end of the scope, exceptions included. Whether the section is
// held is seen from another thread, which cannot enter it meanwhile.
#include "base/ez_lockable.h"

#include "base/thread_manager.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <stdexcept>
#include <thread>

namespace {

constexpr DWORD kLiveness = 20000;  // must happen at all
constexpr DWORD kBlockedFor = 300;  // long enough for an unblocked thread to get through

// Counts one worker thread for its lifetime, as a started worker would.
class CountedWorker {
 public:
  CountedWorker() { zevo::thread_manager().thread_started(); }
  ~CountedWorker() { zevo::thread_manager().thread_ended(); }
};

// Another thread that keeps trying to take the lock for up to kLiveness,
// reports when it got it and lets go again. It gives up rather than block, so
// a section left held by mistake fails the test instead of hanging it.
class LockProbe {
 public:
  explicit LockProbe(zevo::EzLockable& target)
      : got_(CreateEventW(nullptr, TRUE, FALSE, nullptr)),
        tried_(CreateEventW(nullptr, TRUE, FALSE, nullptr)),
        thread_([this, &target] {
          for (DWORD start = GetTickCount(); GetTickCount() - start < kLiveness; Sleep(1)) {
            bool got = target.try_lock();
            if (got) {
              SetEvent(got_);
              target.unlock();
            }
            SetEvent(tried_);  // after got_, so that it tells this attempt's outcome too
            if (got) return;
          }
        }) {}
  ~LockProbe() {
    thread_.join();
    CloseHandle(tried_);
    CloseHandle(got_);
  }
  bool got_within(DWORD ms) { return WaitForSingleObject(got_, ms) == WAIT_OBJECT_0; }
  // The probe has tried and failed, and keeps failing for ms. Its first
  // attempt is waited for, so that a thread that starts late cannot pass
  // this by not having tried yet.
  bool blocked_for(DWORD ms) {
    return WaitForSingleObject(tried_, kLiveness) == WAIT_OBJECT_0 && !got_within(ms);
  }

 private:
  HANDLE got_;
  HANDLE tried_;  // set once the first attempt is over
  std::thread thread_;
};

TEST(EzLockable, ScopeTakesNothingWithoutWorkerThreads) {
  ASSERT_EQ(zevo::thread_manager().running(), 0);
  zevo::EzLockable lockable;
  zevo::EzLockable::Scope scope(lockable);
  EXPECT_FALSE(scope.entered());
  LockProbe probe(lockable);
  EXPECT_TRUE(probe.got_within(kLiveness));
}

TEST(EzLockable, ScopeHoldsTheSectionWhileWorkerThreadsRunAndLeavesItAtTheEnd) {
  CountedWorker worker;
  zevo::EzLockable lockable;
  std::unique_ptr<LockProbe> probe;
  {
    zevo::EzLockable::Scope scope(lockable);
    EXPECT_TRUE(scope.entered());
    {
      zevo::EzLockable::Scope nested(lockable);  // the same thread may enter again
      EXPECT_TRUE(nested.entered());
    }
    probe.reset(new LockProbe(lockable));
    EXPECT_TRUE(probe->blocked_for(kBlockedFor));
  }
  EXPECT_TRUE(probe->got_within(kLiveness));
}

TEST(EzLockable, ScopeLeavesTheSectionWhenAnExceptionPasses) {
  CountedWorker worker;
  zevo::EzLockable lockable;
  std::unique_ptr<LockProbe> probe;
  try {
    zevo::EzLockable::Scope scope(lockable);
    probe.reset(new LockProbe(lockable));
    EXPECT_TRUE(probe->blocked_for(kBlockedFor));
    throw std::runtime_error("leaves the scope");
  } catch (const std::runtime_error&) {
  }
  EXPECT_TRUE(probe->got_within(kLiveness));
}

TEST(EzLockable, ScopeKeepsTheChoiceMadeAtItsStart) {
  zevo::EzLockable lockable;
  {
    // Not entered at the start: a worker counted meanwhile must not make the
    // end leave a section this scope never entered (the explicit lock stays).
    lockable.lock();
    std::unique_ptr<LockProbe> probe;
    std::unique_ptr<CountedWorker> worker;
    {
      zevo::EzLockable::Scope scope(lockable);
      EXPECT_FALSE(scope.entered());
      worker.reset(new CountedWorker);
      probe.reset(new LockProbe(lockable));
    }
    worker.reset();
    EXPECT_TRUE(probe->blocked_for(kBlockedFor));
    lockable.unlock();
    EXPECT_TRUE(probe->got_within(kLiveness));
  }
  {
    // Entered at the start: leaving it does not depend on the count at the end.
    std::unique_ptr<LockProbe> probe;
    {
      std::unique_ptr<CountedWorker> worker(new CountedWorker);
      zevo::EzLockable::Scope scope(lockable);
      worker.reset();
      probe.reset(new LockProbe(lockable));
      EXPECT_TRUE(probe->blocked_for(kBlockedFor));
    }
    EXPECT_TRUE(probe->got_within(kLiveness));
  }
}

}  // namespace
