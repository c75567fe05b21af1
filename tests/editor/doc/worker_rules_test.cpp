// The document's rules for worker threads: a worker's line_attrs, which
// writes the line, is ordered with the main thread's editing by the
// document's lock. Events order the steps; a worker that is not held back
// gets through at once, so one still waiting after kBlockedFor is waiting
// for the lock.
#include "tests/editor/doc/doc_test_util.h"

#include "base/ez_lockable.h"
#include "base/runnable.h"
#include "base/scoped_handles.h"
#include "base/thread_manager.h"
#include "editor/doc/attributes.h"
#include "editor/doc/doc_impl.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <vector>

namespace {

using namespace doc_test;

constexpr DWORD kLiveness = 20000;  // must happen at all
constexpr DWORD kBlockedFor = 300;  // long enough for an unblocked worker to get through

// Counts one worker for its lifetime, as the process counts its workers: the
// document's lock is taken only while one is counted.
class CountedWorker {
 public:
  CountedWorker() { zevo::thread_manager().thread_started(); }
  CountedWorker(const CountedWorker&) = delete;
  CountedWorker& operator=(const CountedWorker&) = delete;
  ~CountedWorker() { zevo::thread_manager().thread_ended(); }
};

// A worker that says it is about to ask for the attribute bytes of one line,
// asks, keeps a copy and says it has them.
class AttrsReader : public zevo::Runnable {
 public:
  AttrsReader(Document& doc, uint32_t line)
      : doc_(doc),
        line_(line),
        calling_(CreateEventW(nullptr, TRUE, FALSE, nullptr)),
        done_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}
  ~AttrsReader() override { stop(); }  // run uses the members

  bool calling_within(DWORD ms) const { return signalled_within(calling_, ms); }
  bool done_within(DWORD ms) const { return signalled_within(done_, ms); }
  // Valid once done.
  const std::vector<uint8_t>& attrs() const { return attrs_; }

 protected:
  void run() override {
    SetEvent(calling_.get());
    const uint8_t* a = doc_.line_attrs(line_);
    attrs_.assign(a, a + doc_.line_length(line_));
    SetEvent(done_.get());
  }

 private:
  static bool signalled_within(const zevo::AutoCloseHandle& event, DWORD ms) {
    return WaitForSingleObject(event.get(), ms) == WAIT_OBJECT_0;
  }

  Document& doc_;  // not owned
  const uint32_t line_;
  zevo::AutoCloseHandle calling_;
  zevo::AutoCloseHandle done_;
  std::vector<uint8_t> attrs_;
};

// Starts the reader while the calling thread holds the document's lock, and
// checks that it waits at line_attrs.
void expect_reader_waits(AttrsReader& reader) {
  ASSERT_TRUE(reader.start());
  ASSERT_TRUE(reader.calling_within(kLiveness));
  EXPECT_FALSE(reader.done_within(kBlockedFor));
}

// Three lines of C; "/*" put before the first makes the third a comment.
void fill(Document& d) {
  const std::wstring kw = c_keywords();
  d.set_keywords(kw.data(), kw.size());
  insert(d, DPos(0, 0), L"int a;\r\nint b;\r\nint c;");
}

void expect_all_comment(const std::vector<uint8_t>& attrs) {
  ASSERT_EQ(attrs.size(), 6u);  // "int c;"
  for (uint8_t a : attrs)
    EXPECT_TRUE(a & scrivel::doc::kCommentBit);
}

TEST(DocumentWorkers, LineAttrsWaitsWhileTheMainThreadHoldsTheLockAndSeesItsEdit) {
  Document d;
  fill(d);
  CountedWorker counted;
  AttrsReader reader(d, 2);
  {
    zevo::EzLockable::Scope lock(d.impl());
    ASSERT_TRUE(lock.entered());
    expect_reader_waits(reader);
    // Edited while the worker waits: it must see the text as the edit left it.
    insert(d, DPos(0, 0), L"/*");
  }
  ASSERT_TRUE(reader.done_within(kLiveness));
  expect_all_comment(reader.attrs());
}

// A listener is called inside the broadcast that ends an edit, under the
// lock: a worker started from there waits until the edit is over.
TEST(DocumentWorkers, LineAttrsWaitsForAnEditWhoseListenerStartedTheWorker) {
  class StartsReader : public scrivel::doc::DocEvHandler {
   public:
    explicit StartsReader(AttrsReader& reader) : reader_(reader) {}
    void on_text_update(const DPos&, const DPos&, const DPos&, bool, bool) override {
      expect_reader_waits(reader_);
    }

   private:
    AttrsReader& reader_;  // not owned
  };
  Document d;
  fill(d);
  CountedWorker counted;
  AttrsReader reader(d, 2);
  StartsReader listener(reader);
  d.add_handler(&listener);
  insert(d, DPos(0, 0), L"/*");
  d.del_handler(&listener);
  ASSERT_TRUE(reader.done_within(kLiveness));
  expect_all_comment(reader.attrs());
}

}  // namespace
