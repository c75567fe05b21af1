// Sequential file output through a fixed 1 MB buffer: one WriteFile per
// 1,048,576 bytes. Any failed or short write is remembered, and close reports
// whether every byte reached the file, so that a failed save is never taken
// for a good one; error() keeps the system's reason of the first failure.
//
// A large file can be written behind (write_behind): a full buffer then goes
// to a worker of the file's own, which writes it while the caller fills the
// next one, and every kFlushBehindBytes a second worker asks the system to
// put what has been written on the disk, so that flush_to_disk finds little
// left, while the first goes on writing. Saving the 100 MB of C source, 64 KB
// buffers were 1,600 hand-overs, each a wait and a wake of the worker, and
// the flushes in the writer's turn held the writes up: the saving thread
// waited for buffers 0.15-0.25 s, against 0.07-0.09 s now.
//
//   caller: fill ─► hand over (a free buffer back; waits when all
//           kMostBuffers are out) ─► ... ─► flush_to_disk / close: the
//           workers' queue drained, their failures taken in
//   writer: write ─► buffer free ─► every kFlushBehindBytes: the flusher
//   flusher: FlushFileBuffers, beside the writes (one at a time)
//
// Under Wine a flush is an fsync of its own that the writes go on beside;
// Windows serializes the calls on one handle, so there a flush holds the
// writes up as it did in the writer's own turn.
#pragma once

#include "base/object.h"
#include "base/scoped_handles.h"

#include <windows.h>

#include <cstdint>
#include <memory>

namespace zevo {

class FileW : public Object {
 public:
  static constexpr uint32_t kBufferSize = 0x100000;
  // 8 MB: a flush of that much takes a few milliseconds, in which the
  // caller fills at most as much again; 8 buffers hold it.
  static constexpr uint64_t kFlushBehindBytes = 8 * 1024 * 1024;
  static constexpr uint32_t kMostBuffers = 8;

  FileW();
  FileW(const FileW&) = delete;
  FileW& operator=(const FileW&) = delete;
  // Closes, so that the buffer is written out.
  ~FileW() override;

  // Flushes and closes any open file first. create true replaces or creates
  // the file; false opens an existing one and fails when there is none.
  // Writing starts at offset 0 either way.
  bool open(const wchar_t* name, bool create);
  // Creates a file that must not exist yet (it fails with ERROR_FILE_EXISTS
  // when one does), so that a file someone else is writing is never taken
  // over.
  bool open_new(const wchar_t* name);
  // Writes the open file behind from its first full buffer on (see above),
  // until close. Where no thread can be had it writes as before. ok() and
  // error() learn of the worker's failures at flush_to_disk and close.
  void write_behind() { behind_wanted_ = is_open(); }
  // Writes out the buffered bytes and closes. True when the file was open and
  // every write since open succeeded in full; false when any failed.
  bool close();

  void write(const void* bytes, uint32_t count);
  void write_byte(uint8_t b);
  // A place for up to n more bytes (n at most the buffer size) right in the
  // buffer, which saves encoders a copy; they write there and commit how many
  // they wrote.
  uint8_t* room(uint32_t n) {
    if (kBufferSize - used_ < n) write_buffer(true);
    return buffer_.get() + used_;
  }
  void commit(uint32_t n) { used_ += n; }

  // Writes out the buffer and asks the system to put the file's data on the
  // disk (FlushFileBuffers). True when that and every earlier write succeeded.
  // Written behind, the worker has written everything when it returns.
  bool flush_to_disk();

  bool is_open() const { return static_cast<bool>(file_); }
  // True while every write since open succeeded in full.
  bool ok() const { return !failed_; }
  // The system's error of the first failure since the last open began (the
  // open's own included); ERROR_SUCCESS while there was none. A write that
  // the system took short without an error counts as ERROR_DISK_FULL, the
  // one reason a file on a disk takes fewer bytes.
  DWORD error() const { return error_; }

 private:
  class Behind;

  bool open_with(const wchar_t* name, DWORD disposition);
  // Writes out the used part of the buffer (or hands it to the worker) and
  // empties it; more_to_come false at the end (flush_to_disk, close).
  void write_buffer(bool more_to_come);
  void write_out(const void* bytes, uint32_t count);
  // Waits for the worker to write all it holds, and takes in its failures.
  void drain_behind();
  // Marks the file as failed; the first reason stays.
  void fail(DWORD error);

  AutoCloseFile file_;
  std::unique_ptr<uint8_t[]> buffer_;  // kBufferSize bytes; written behind, swapped for free ones
  uint32_t used_ = 0;
  bool failed_ = false;
  DWORD error_ = ERROR_SUCCESS;
  bool behind_wanted_ = false;
  // Writes file_ while it exists: it ends (close) before file_ is closed.
  std::unique_ptr<Behind> behind_;
};

}  // namespace zevo
