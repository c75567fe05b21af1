// Runnable: the body on its own thread, asked to stop, restarted, stopped by
// the destructor, and counted as a running worker while it runs.
#include "base/runnable.h"

#include "base/ez_lockable.h"
#include "base/thread_manager.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

// Generous bounds for events that must happen at all; never a measure of speed.
constexpr DWORD kLiveness = 20000;

// What the bodies saw, kept outside the worker so that it outlives it.
struct Record {
  Record() : entered(CreateEventW(nullptr, FALSE, FALSE, nullptr)) {}
  ~Record() { CloseHandle(entered); }
  HANDLE entered;  // auto-reset: set once per body entered
  std::atomic<int> bodies{0};
  std::atomic<int> active{0};
  std::atomic<bool> overlapped{false};
  std::atomic<bool> request_at_entry{false};
  std::atomic<bool> request_seen{false};  // the body's loop ended on a request
  std::atomic<bool> ended{false};
  // The running workers as the body saw them: at its start, and right after
  // its own start() (kStopsItself).
  std::atomic<int> running_at_entry{-1};
  std::atomic<int> running_after_failed_start{-1};
};

enum class Body { kUntilAsked, kReturnAtOnce, kStopsItself };

// Runs one of the bodies above.
class Worker : public zevo::Runnable {
 public:
  Worker(Record& record, Body body) : record_(record), body_(body) {}
  ~Worker() override { stop(); }  // run uses record_: stop while it exists

  bool start_from_body = true;  // what start() said when the body called it

 protected:
  void run() override {
    record_.running_at_entry = zevo::thread_manager().running();
    if (++record_.active > 1) record_.overlapped = true;
    ++record_.bodies;
    record_.request_at_entry = is_exit_requested();
    record_.ended = false;
    switch (body_) {
      case Body::kUntilAsked:
        SetEvent(record_.entered);
        while (!is_exit_requested())
          Sleep(1);
        record_.request_seen = true;
        break;
      case Body::kReturnAtOnce:
        SetEvent(record_.entered);
        break;
      case Body::kStopsItself:
        stop();  // only asks: waiting here would wait for itself
        record_.request_seen = is_exit_requested();
        start_from_body = start();
        record_.running_after_failed_start = zevo::thread_manager().running();
        SetEvent(record_.entered);
        break;
    }
    record_.ended = true;
    --record_.active;
  }

 private:
  Record& record_;  // not owned
  Body body_;
};

bool wait_until_not_running(const zevo::Runnable& r) {
  for (DWORD waited = 0; waited < kLiveness; waited += 5) {
    if (!r.is_running()) return true;
    Sleep(5);
  }
  return false;
}

TEST(Runnable, StopAsksTheBodyAndWaitsForItsEnd) {
  Record record;
  Worker worker(record, Body::kUntilAsked);
  EXPECT_FALSE(worker.is_running());
  ASSERT_TRUE(worker.start());
  ASSERT_EQ(WaitForSingleObject(record.entered, kLiveness), WAIT_OBJECT_0);
  EXPECT_TRUE(worker.is_running());
  EXPECT_FALSE(worker.is_exit_requested());
  EXPECT_FALSE(record.ended);
  worker.stop();
  EXPECT_TRUE(record.ended);  // stop returned only after the body did
  EXPECT_TRUE(record.request_seen);
  EXPECT_FALSE(record.request_at_entry);
  EXPECT_FALSE(worker.is_running());
  worker.stop();  // a second stop has nothing to do
  EXPECT_FALSE(worker.is_running());
}

TEST(Runnable, NotRunningOnceTheBodyHasReturned) {
  Record record;
  Worker worker(record, Body::kReturnAtOnce);
  ASSERT_TRUE(worker.start());
  ASSERT_EQ(WaitForSingleObject(record.entered, kLiveness), WAIT_OBJECT_0);
  EXPECT_TRUE(wait_until_not_running(worker));
  worker.stop();  // after a body that ended by itself
  EXPECT_FALSE(worker.is_running());
  EXPECT_EQ(record.bodies, 1);
}

TEST(Runnable, StartAgainRunsANewBodyAfterThePreviousEnded) {
  for (bool stop_between : {true, false}) {
    Record record;
    Worker worker(record, Body::kUntilAsked);
    ASSERT_TRUE(worker.start());
    ASSERT_EQ(WaitForSingleObject(record.entered, kLiveness), WAIT_OBJECT_0);
    if (stop_between) worker.stop();
    ASSERT_TRUE(worker.start());  // without stop, start stops the first body itself
    EXPECT_TRUE(record.request_seen) << stop_between;  // the first body ended on a request
    ASSERT_EQ(WaitForSingleObject(record.entered, kLiveness), WAIT_OBJECT_0);
    EXPECT_TRUE(worker.is_running());
    EXPECT_FALSE(record.request_at_entry);  // a new stop event for the new body
    worker.stop();
    EXPECT_EQ(record.bodies, 2);
    EXPECT_FALSE(record.overlapped);
    EXPECT_FALSE(worker.is_running());
  }
}

TEST(Runnable, BodyCanAskItsOwnEndButCannotRestartItself) {
  const int before = zevo::thread_manager().running();
  Record record;
  Worker worker(record, Body::kStopsItself);
  ASSERT_TRUE(worker.start());
  ASSERT_EQ(WaitForSingleObject(record.entered, kLiveness), WAIT_OBJECT_0);
  EXPECT_TRUE(wait_until_not_running(worker));
  EXPECT_TRUE(record.request_seen);
  EXPECT_FALSE(worker.start_from_body);
  EXPECT_EQ(record.bodies, 1);
  // The failed start counted nothing, and the body's end took its own count.
  EXPECT_EQ(record.running_after_failed_start, before + 1);
  worker.stop();
  EXPECT_EQ(zevo::thread_manager().running(), before);
}

// The running workers while a body runs, held on an event: counted from
// start on, so that an EzLockable scope on the main thread takes its lock,
// and no longer once stop has returned; a restart counts the new body once.
TEST(Runnable, CountsItsBodyAsARunningWorkerFromStartUntilItReturns) {
  const int before = zevo::thread_manager().running();
  Record record;
  Worker worker(record, Body::kUntilAsked);
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    ASSERT_TRUE(worker.start());  // the second round stops the first body first
    // Counted as soon as start returns, whether or not the body has begun.
    EXPECT_EQ(zevo::thread_manager().running(), before + 1);
    ASSERT_EQ(WaitForSingleObject(record.entered, kLiveness), WAIT_OBJECT_0);
    EXPECT_EQ(record.running_at_entry, before + 1);
    EXPECT_EQ(zevo::thread_manager().running(), before + 1);
    zevo::EzLockable lockable;
    {
      zevo::EzLockable::Scope scope(lockable);
      EXPECT_TRUE(scope.entered());
    }
  }
  worker.stop();
  EXPECT_EQ(zevo::thread_manager().running(), before);
  zevo::EzLockable lockable;
  zevo::EzLockable::Scope scope(lockable);
  EXPECT_EQ(scope.entered(), before != 0);
}

// Workers start and end on many threads at once; every change counts.
TEST(ThreadManager, CountsChangesFromManyThreadsAtOnce) {
  const int before = zevo::thread_manager().running();
  HANDLE go = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  ASSERT_NE(go, nullptr);
  constexpr int kThreads = 8;
  constexpr int kRounds = 20000;
  std::vector<std::thread> threads;
  for (int i = 0; i < kThreads; ++i) {
    threads.emplace_back([go] {
      WaitForSingleObject(go, INFINITE);
      for (int k = 0; k < kRounds; ++k)
        zevo::thread_manager().thread_started();
      for (int k = 0; k < kRounds; ++k)
        zevo::thread_manager().thread_ended();
    });
  }
  SetEvent(go);
  for (std::thread& t : threads)
    t.join();
  CloseHandle(go);
  EXPECT_EQ(zevo::thread_manager().running(), before);
}

// A worker that leaves the stopping to the base destructor. Its body copies
// what it needs before it reports being entered, and then touches only the
// base part, which still exists while ~Runnable waits.
class BareWorker : public zevo::Runnable {
 public:
  explicit BareWorker(Record* record) : record_(record) {}

 protected:
  void run() override {
    Record* record = record_;
    SetEvent(record->entered);
    while (!is_exit_requested())
      Sleep(1);
    record->ended = true;
  }

 private:
  Record* record_;  // not owned
};

TEST(Runnable, DestructorStopsTheBody) {
  Record record;
  BareWorker* worker = new BareWorker(&record);
  ASSERT_TRUE(worker->start());
  ASSERT_EQ(WaitForSingleObject(record.entered, kLiveness), WAIT_OBJECT_0);
  EXPECT_FALSE(record.ended);
  delete worker;
  EXPECT_TRUE(record.ended);
}

}  // namespace
