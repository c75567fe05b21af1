// Reading a file on a worker thread: the reader's text is decoded there into
// chunks of whole lines, which the main thread takes in order and adds to
// the document (Document::append_loaded), so that the window shows the first
// screen as soon as the first chunk is decoded and keeps answering while the
// rest comes in.
//
//   worker:  read ─► chunk full ─► queue (at most kMaxWaiting chunks; the
//            worker waits for room) ─► listener told when the queue was empty
//   main:    take ─► append_loaded ─► ... ─► take gives null and done() ─► end
//
// The worker makes the lines too, under the document's lock (which the main
// thread's edits take while a worker runs, and so does it adding a chunk):
// the line arena is then used by one thread at a time. Making the lines is
// most of a load (0.37 s of 0.45 s for 100 MB of C), so the main thread only
// links them in, colours their comment states and tells the view. It never
// touches the lines in the document. The first chunk is small (kFirstUnits)
// so that it comes at once; the others hold about kChunkUnits, so that
// adding one to the document and the view takes a few milliseconds.
#pragma once

#include "base/ez_lockable.h"
#include "base/progress_observer.h"
#include "base/runnable.h"
#include "base/text/text_file_r.h"
#include "editor/doc/line.h"

#include <windows.h>

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

namespace scrivel {
namespace doc {

class Document;

// Whole lines in the file's order, each made at its exact length. Its lines
// are made and deleted under the document's lock (append_loaded takes them
// over under it; a chunk that is dropped goes only after the worker ended).
struct LoadChunk {
  std::vector<LinePtr> lines;
  // The lines the whole file is foreseen to hold, from the lines read up to
  // the reader's last told place (0 while it is in its first view): the
  // document reserves its store from it rather than doubling it.
  uint32_t lines_foreseen = 0;
};

class LoadWorker : public zevo::Runnable, private zevo::ProgressObserver {
 public:
  // Told on the worker thread when a chunk arrives in an empty queue and
  // when the reading has ended; it only passes the news on (a posted
  // message): everything else happens on the main thread.
  class Listener {
   public:
    virtual ~Listener() = default;
    virtual void chunks_waiting() = 0;
  };

  static constexpr size_t kFirstUnits = 16 * 1024;
  static constexpr size_t kChunkUnits = 512 * 1024;
  static constexpr size_t kMaxWaiting = 8;

  // Takes the opened reader; start() begins the reading. The lines are made
  // under doc's lock; doc outlives the worker.
  LoadWorker(std::unique_ptr<zevo::TextFileR> reader, Listener& listener, Document& doc);
  ~LoadWorker() override;

  // The next chunk in order, or null when none is waiting.
  std::unique_ptr<LoadChunk> take();
  // The reading has ended and every chunk has been taken.
  bool done();
  // When done: the text did not all come in (no memory for a chunk, or the
  // reader could not map the rest of the file).
  bool failed() const { return failed_; }
  // When done: what the reader found beside the text.
  const zevo::ReadFindings& findings() const { return findings_; }
  // Bytes of the file read so far, and the file's size.
  uint64_t bytes_read() const { return bytes_read_.load(std::memory_order_relaxed); }
  uint64_t file_size() const { return file_size_; }

  // Stops the reading and waits for the worker; what it had not handed over
  // is dropped. Nothing more is told.
  void cancel();

 protected:
  void run() override;

 private:
  struct Decoded;  // load_worker.cpp
  void read_all();
  bool make_lines(const Decoded& decoded, LoadChunk& chunk);
  // Makes the decoded lines into a chunk and hands it over; false when the
  // reading is to end: it was cancelled, or memory ran out (then finished
  // as failed).
  bool hand_over_decoded(Decoded& decoded);
  void advanced(uint64_t done) override;
  // Hands the chunk over, waiting while the queue is full; false when the
  // reading was cancelled meanwhile.
  bool hand_over(std::unique_ptr<LoadChunk> chunk);
  void finish(bool failed);

  std::unique_ptr<zevo::TextFileR> reader_;  // owned; used by the worker alone
  Listener& listener_;                       // not owned
  zevo::EzLockable& doc_lock_;               // not owned: the document's
  const uint64_t file_size_;
  std::atomic<uint64_t> bytes_read_{0};
  // The worker's: the whole lines read so far, and those and the reader's
  // place when it last told it (as its view moved, every 4 MB), for the
  // forecast of the file's lines.
  uint64_t lines_read_ = 0;
  uint64_t lines_at_mark_ = 0;
  uint64_t bytes_at_mark_ = 0;

  // The system's slim lock and condition variable, not std::mutex and
  // std::condition_variable: those of the thread library go through kernel
  // objects, and under Wine each take of a chunk then cost about 8 ms of
  // the main thread (160 ms over the 100 MB file); these wait in user space
  // when nobody contends.
  SRWLOCK lock_ = SRWLOCK_INIT;  // guards the members below
  CONDITION_VARIABLE room_ = CONDITION_VARIABLE_INIT;
  bool worker_waits_ = false;  // the worker sleeps on room_
  std::deque<std::unique_ptr<LoadChunk>> waiting_;
  bool ended_ = false;      // the worker has handed over all it will
  bool cancelled_ = false;  // the main thread wants no more
  // Written by the worker before ended_, read by the main thread after it.
  bool failed_ = false;
  zevo::ReadFindings findings_;
};

}  // namespace doc
}  // namespace scrivel
