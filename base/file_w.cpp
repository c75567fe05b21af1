#include "base/file_w.h"

#include "base/runnable.h"

#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <new>
#include <utility>
#include <vector>

namespace zevo {

namespace {

// The flushes of a file written behind, each asked for while none is under
// way (one asked for meanwhile is dropped: the next covers it).
class Flusher : public Runnable {
 public:
  explicit Flusher(HANDLE file) : file_(file) {}
  // run reads the members: the body must be over before they go.
  ~Flusher() override { end(); }

  void ask() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (busy_) return;
      asked_ = true;
    }
    changed_.notify_all();
  }
  // Waits for a flush under way or asked for.
  void wait_idle() {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return !asked_ && !busy_; });
  }
  void end() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      ending_ = true;
    }
    changed_.notify_all();
    stop();
  }

 protected:
  void run() override {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      changed_.wait(lock, [this] { return asked_ || ending_; });
      if (!asked_) return;
      asked_ = false;
      busy_ = true;
      lock.unlock();
      // Only a head start for the last flush, which says whether it worked.
      FlushFileBuffers(file_);
      lock.lock();
      busy_ = false;
      changed_.notify_all();
    }
  }

 private:
  const HANDLE file_;  // not owned: the FileW's, which outlives the worker
  std::mutex mutex_;   // guards the members below
  std::condition_variable changed_;
  bool asked_ = false;
  bool busy_ = false;
  bool ending_ = false;
};

}  // namespace

// The worker of a file written behind: full buffers in order, the free ones
// back to the caller; the flushes on a worker of their own.
class FileW::Behind : public Runnable {
 public:
  explicit Behind(HANDLE file) : file_(file), flusher_(file) {}
  // run reads the members: the body must be over before they go.
  ~Behind() override { end(); }

  // Starts both workers; false (and none runs) when either cannot be had.
  bool start_both() {
    if (!flusher_.start()) return false;
    if (start()) return true;
    flusher_.end();
    return false;
  }

  // Takes a full buffer of `used` bytes to write and gives back an empty
  // one, waiting while all kMostBuffers are out.
  std::unique_ptr<uint8_t[]> hand_over(std::unique_ptr<uint8_t[]> buffer, uint32_t used) {
    std::unique_lock<std::mutex> lock(mutex_);
    full_.push_back({std::move(buffer), used});
    changed_.notify_all();
    if (free_.empty() && made_ < kMostBuffers) {
      // Without memory for one more, the ones in play come back in turn.
      std::unique_ptr<uint8_t[]> made(new (std::nothrow) uint8_t[kBufferSize]);
      if (made) {
        ++made_;
        return made;
      }
    }
    changed_.wait(lock, [this] { return !free_.empty(); });
    std::unique_ptr<uint8_t[]> empty = std::move(free_.back());
    free_.pop_back();
    return empty;
  }

  // Waits until everything handed over is written; false with the first
  // failure's reason when a write failed.
  bool drain(DWORD* error) {
    {
      std::unique_lock<std::mutex> lock(mutex_);
      changed_.wait(lock, [this] { return full_.empty() && !busy_; });
      *error = error_;
    }
    flusher_.wait_idle();
    return !failed_;
  }

  // Writes what is left and ends the threads.
  void end() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      ending_ = true;
    }
    changed_.notify_all();
    stop();
    flusher_.end();
  }

 protected:
  void run() override {
    uint64_t unflushed = 0;
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      changed_.wait(lock, [this] { return !full_.empty() || ending_; });
      if (full_.empty()) return;
      Full next = std::move(full_.front());
      full_.pop_front();
      busy_ = true;
      lock.unlock();
      DWORD written = 0;
      DWORD error = ERROR_SUCCESS;
      if (!WriteFile(file_, next.bytes.get(), next.used, &written, nullptr)) {
        error = GetLastError();
      } else if (written != next.used) {
        error = ERROR_DISK_FULL;
      }
      unflushed += written;
      if (unflushed >= kFlushBehindBytes) {
        flusher_.ask();
        unflushed = 0;
      }
      lock.lock();
      if (error != ERROR_SUCCESS && !failed_) {
        failed_ = true;
        error_ = error;
      }
      free_.push_back(std::move(next.bytes));
      busy_ = false;
      changed_.notify_all();
    }
  }

 private:
  struct Full {
    std::unique_ptr<uint8_t[]> bytes;
    uint32_t used;
  };

  const HANDLE file_;  // not owned: the FileW's, which outlives the worker
  std::mutex mutex_;   // guards the members below
  std::condition_variable changed_;
  std::deque<Full> full_;
  std::vector<std::unique_ptr<uint8_t[]>> free_;
  uint32_t made_ = 1;  // buffers in play, the caller's first one among them
  bool busy_ = false;  // writing one taken from full_
  bool ending_ = false;
  bool failed_ = false;
  DWORD error_ = ERROR_SUCCESS;
  // Flushes what run wrote: it ends after run (end), before the handle goes.
  Flusher flusher_;
};

// Not zeroed: every byte is written before it is read, and a small file
// never touches most of the megabyte.
FileW::FileW() : buffer_(new uint8_t[kBufferSize]) {}

FileW::~FileW() {
  close();
}

bool FileW::open(const wchar_t* name, bool create) {
  return open_with(name, create ? CREATE_ALWAYS : OPEN_EXISTING);
}

bool FileW::open_new(const wchar_t* name) {
  return open_with(name, CREATE_NEW);
}

bool FileW::open_with(const wchar_t* name, DWORD disposition) {
  close();
  behind_wanted_ = false;
  // Shared for reading only: no other process can write or delete the file
  // while it is being written.
  file_.reset(CreateFileW(name, GENERIC_WRITE, FILE_SHARE_READ, nullptr, disposition,
                          FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
  used_ = 0;
  failed_ = false;
  error_ = ERROR_SUCCESS;
  if (!is_open()) fail(GetLastError());
  return is_open();
}

void FileW::fail(DWORD error) {
  if (!failed_) error_ = error;
  failed_ = true;
}

void FileW::write_out(const void* bytes, uint32_t count) {
  DWORD written = 0;
  if (!WriteFile(file_.get(), bytes, count, &written, nullptr)) {
    fail(GetLastError());
  } else if (written != count) {
    fail(ERROR_DISK_FULL);
  }
}

void FileW::write_buffer(bool more_to_come) {
  if (behind_wanted_ && !behind_ && more_to_come) {
    // From the first full buffer on: a small file never starts a thread.
    behind_ = std::make_unique<Behind>(file_.get());
    if (!behind_->start_both()) {
      behind_.reset();
      behind_wanted_ = false;
    }
  }
  if (behind_) {
    buffer_ = behind_->hand_over(std::move(buffer_), used_);
  } else if (used_) {
    write_out(buffer_.get(), used_);
  }
  used_ = 0;
}

void FileW::drain_behind() {
  if (!behind_) return;
  DWORD error;
  if (!behind_->drain(&error)) fail(error);
}

bool FileW::close() {
  if (!is_open()) return false;
  if (used_) write_buffer(false);
  drain_behind();
  behind_.reset();  // its thread ends before the handle goes
  behind_wanted_ = false;
  // The last close can still report a failed write of cached data.
  if (!file_.close()) fail(GetLastError());
  return !failed_;
}

void FileW::write(const void* bytes, uint32_t count) {
  const uint8_t* in = static_cast<const uint8_t*>(bytes);
  while (count >= kBufferSize - used_) {
    uint32_t part = kBufferSize - used_;
    std::memcpy(buffer_.get() + used_, in, part);
    used_ = kBufferSize;
    write_buffer(true);
    in += part;
    count -= part;
  }
  std::memcpy(buffer_.get() + used_, in, count);
  used_ += count;
}

void FileW::write_byte(uint8_t b) {
  if (kBufferSize - used_ <= 1) write_buffer(true);
  buffer_[used_++] = b;
}

bool FileW::flush_to_disk() {
  if (!is_open()) return false;
  if (used_) write_buffer(false);
  // The worker, idle once drained, does no I/O beside this flush.
  drain_behind();
  if (!FlushFileBuffers(file_.get())) fail(GetLastError());
  return !failed_;
}

}  // namespace zevo
