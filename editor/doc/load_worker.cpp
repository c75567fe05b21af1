#include "editor/doc/load_worker.h"

#include <cstring>
#include <new>
#include <utility>

namespace scrivel {
namespace doc {

namespace {

// Holds an SRW lock exclusively for its scope.
class LockScope {
 public:
  explicit LockScope(SRWLOCK& lock) : lock_(lock) { AcquireSRWLockExclusive(&lock_); }
  ~LockScope() { ReleaseSRWLockExclusive(&lock_); }
  LockScope(const LockScope&) = delete;
  LockScope& operator=(const LockScope&) = delete;

 private:
  SRWLOCK& lock_;
};

// Units asked of the reader at a time; a longer line arrives in several.
constexpr size_t kPieceUnits = 4096;

// Makes room for `more` units after the used ones: the room doubles, so a
// line of n units is copied a bounded number of times. False when there is
// no memory for it (the chunk is as it was).
bool make_room(LoadChunk& chunk, size_t more) {
  if (chunk.room - chunk.size >= more) return true;
  size_t room = chunk.room ? chunk.room : 2 * kPieceUnits;
  while (room - chunk.size < more) {
    if (room > SIZE_MAX / 2 / sizeof(wchar_t)) return false;
    room *= 2;
  }
  std::unique_ptr<wchar_t[]> bigger(new (std::nothrow) wchar_t[room]);
  if (!bigger) return false;
  if (chunk.size) std::memcpy(bigger.get(), chunk.units.get(), chunk.size * sizeof(wchar_t));
  chunk.units = std::move(bigger);
  chunk.room = room;
  return true;
}

}  // namespace

LoadWorker::LoadWorker(std::unique_ptr<zevo::TextFileR> reader, Listener& listener)
    : reader_(std::move(reader)), listener_(listener), file_size_(reader_->size()) {
  reader_->set_progress(this);
}

LoadWorker::~LoadWorker() {
  cancel();
}

void LoadWorker::cancel() {
  {
    LockScope lock(lock_);
    cancelled_ = true;
  }
  WakeAllConditionVariable(&room_);
  stop();
  // The worker has ended: its reader, and the file's mapping with it, go.
  reader_.reset();
  waiting_.clear();
}

std::unique_ptr<LoadChunk> LoadWorker::take() {
  std::unique_ptr<LoadChunk> chunk;
  bool wake;
  {
    LockScope lock(lock_);
    if (waiting_.empty()) return nullptr;
    chunk = std::move(waiting_.front());
    waiting_.pop_front();
    wake = worker_waits_;
  }
  if (wake) WakeAllConditionVariable(&room_);
  return chunk;
}

bool LoadWorker::done() {
  LockScope lock(lock_);
  return ended_ && waiting_.empty();
}

void LoadWorker::advanced(uint64_t done) {
  bytes_read_.store(done, std::memory_order_relaxed);
}

bool LoadWorker::hand_over(std::unique_ptr<LoadChunk> chunk) {
  bool was_empty;
  {
    LockScope lock(lock_);
    while (!cancelled_ && waiting_.size() >= kMaxWaiting) {
      worker_waits_ = true;
      SleepConditionVariableSRW(&room_, &lock_, INFINITE, 0);
      worker_waits_ = false;
    }
    if (cancelled_) return false;
    was_empty = waiting_.empty();
    waiting_.push_back(std::move(chunk));
  }
  if (was_empty) listener_.chunks_waiting();
  return true;
}

void LoadWorker::finish(bool failed) {
  failed_ = failed || reader_->failed();
  findings_ = reader_->findings();
  bytes_read_.store(file_size_, std::memory_order_relaxed);
  // The mapping goes before the main thread hears of the end.
  reader_.reset();
  {
    LockScope lock(lock_);
    if (cancelled_) return;
    ended_ = true;
  }
  listener_.chunks_waiting();
}

void LoadWorker::run() {
  // Out of memory on this thread ends the reading as failed: an exception
  // must not leave the thread.
  try {
    read_all();
  } catch (const std::bad_alloc&) {
    finish(true);
  }
}

void LoadWorker::read_all() {
  auto chunk = std::make_unique<LoadChunk>();
  size_t limit = kFirstUnits;
  size_t line_start = 0;
  bool handed = false;  // a chunk has gone to the main thread
  while (reader_->state() != zevo::kEOF) {
    if (is_exit_requested()) return;
    if (!make_room(*chunk, kPieceUnits)) return finish(true);
    const size_t got = reader_->read_line(chunk->units.get() + chunk->size, kPieceUnits);
    chunk->size += got;
    const zevo::ReadState state = reader_->state();
    if (state == zevo::kEOB) continue;
    // The line is whole: a line end followed it, or the file ended (after a
    // line end, the last line is the empty one after it).
    if (chunk->size - line_start > UINT32_MAX) return finish(true);
    chunk->lengths.push_back(static_cast<uint32_t>(chunk->size - line_start));
    line_start = chunk->size;
    if (state == zevo::kEOL && chunk->size >= limit) {
      if (!hand_over(std::move(chunk))) return;
      handed = true;
      chunk = std::make_unique<LoadChunk>();
      limit = kChunkUnits;
      line_start = 0;
    }
  }
  // An empty file is one empty line.
  if (!handed && chunk->lengths.empty()) chunk->lengths.push_back(0);
  if (!chunk->lengths.empty() && !hand_over(std::move(chunk))) return;
  finish(false);
}

}  // namespace doc
}  // namespace scrivel
