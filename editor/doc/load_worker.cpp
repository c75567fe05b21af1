#include "editor/doc/load_worker.h"

#include "editor/doc/doc_impl.h"
#include "editor/doc/document.h"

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

}  // namespace

// The decoded units of whole lines, one after another: line i is lengths[i]
// units from the sum of the lengths before it. One buffer, kept from chunk
// to chunk.
struct LoadWorker::Decoded {
  std::unique_ptr<wchar_t[]> units;  // owned
  size_t size = 0;                   // units used
  size_t room = 0;                   // units allocated
  std::vector<uint32_t> lengths;
  void clear() {
    size = 0;
    lengths.clear();
  }
  // Makes room for `more` units after the used ones: the room doubles, so a
  // line of n units is copied a bounded number of times. False when there
  // is no memory for it (the buffer is as it was).
  bool make_room(size_t more);
};

bool LoadWorker::Decoded::make_room(size_t more) {
  if (room - size >= more) return true;
  size_t bigger_room = room ? room : 2 * kPieceUnits;
  while (bigger_room - size < more) {
    if (bigger_room > SIZE_MAX / 2 / sizeof(wchar_t)) return false;
    bigger_room *= 2;
  }
  std::unique_ptr<wchar_t[]> bigger(new (std::nothrow) wchar_t[bigger_room]);
  if (!bigger) return false;
  if (size) std::memcpy(bigger.get(), units.get(), size * sizeof(wchar_t));
  units = std::move(bigger);
  room = bigger_room;
  return true;
}

LoadWorker::LoadWorker(std::unique_ptr<zevo::TextFileR> reader, Listener& listener, Document& doc)
    : reader_(std::move(reader)),
      listener_(listener),
      doc_lock_(doc.impl()),
      file_size_(reader_->size()) {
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
  // Told on the worker thread, from within read_line.
  lines_at_mark_ = lines_read_;
  bytes_at_mark_ = done;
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

// The decoded lines made into the chunk, under the document's lock; false
// when memory ran out (the chunk is then empty again).
bool LoadWorker::make_lines(const Decoded& decoded, LoadChunk& chunk) {
  zevo::EzLockable::Scope lock(doc_lock_);
  try {
    chunk.lines.reserve(decoded.lengths.size());
  } catch (const std::bad_alloc&) {
    return false;
  }
  const wchar_t* units = decoded.units.get();
  for (uint32_t length : decoded.lengths) {
    LinePtr made = Line::create(units, length, 0);
    if (!made) {
      chunk.lines.clear();
      return false;
    }
    chunk.lines.push_back(std::move(made));
    units += length;
  }
  return true;
}

bool LoadWorker::hand_over_decoded(Decoded& decoded) {
  auto chunk = std::make_unique<LoadChunk>();
  if (!make_lines(decoded, *chunk)) {
    finish(true);
    return false;
  }
  // The lines per byte up to the reader's last told place, over the file.
  if (bytes_at_mark_ > 0) {
    const uint64_t foreseen = lines_at_mark_ * (file_size_ / bytes_at_mark_) +
                              lines_at_mark_ * (file_size_ % bytes_at_mark_) / bytes_at_mark_;
    chunk->lines_foreseen = foreseen < UINT32_MAX ? static_cast<uint32_t>(foreseen) : UINT32_MAX;
  }
  decoded.clear();
  return hand_over(std::move(chunk));
}

void LoadWorker::read_all() {
  Decoded decoded;
  size_t limit = kFirstUnits;
  size_t line_start = 0;
  bool handed = false;  // a chunk has gone to the main thread
  while (reader_->state() != zevo::kEOF) {
    if (is_exit_requested()) return;
    if (!decoded.make_room(kPieceUnits)) return finish(true);
    const size_t got = reader_->read_line(decoded.units.get() + decoded.size, kPieceUnits);
    decoded.size += got;
    const zevo::ReadState state = reader_->state();
    if (state == zevo::kEOB) continue;
    // The line is whole: a line end followed it, or the file ended (after a
    // line end, the last line is the empty one after it).
    if (decoded.size - line_start > UINT32_MAX) return finish(true);
    decoded.lengths.push_back(static_cast<uint32_t>(decoded.size - line_start));
    ++lines_read_;
    line_start = decoded.size;
    if (state == zevo::kEOL && decoded.size >= limit) {
      if (!hand_over_decoded(decoded)) return;
      handed = true;
      limit = kChunkUnits;
      line_start = 0;
    }
  }
  // An empty file is one empty line.
  if (!handed && decoded.lengths.empty()) decoded.lengths.push_back(0);
  if (!decoded.lengths.empty() && !hand_over_decoded(decoded)) return;
  finish(false);
}

}  // namespace doc
}  // namespace scrivel
