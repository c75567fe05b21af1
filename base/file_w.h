// Sequential file output through a fixed 64 KB buffer: one WriteFile per
// 65536 bytes. Any failed or short write is remembered, and close reports
// whether every byte reached the file, so that a failed save is never taken
// for a good one.
#pragma once

#include "base/object.h"
#include "base/scoped_handles.h"

#include <windows.h>

#include <cstdint>
#include <memory>

namespace zevo {

class FileW : public Object {
 public:
  static constexpr uint32_t kBufferSize = 0x10000;

  FileW();
  FileW(const FileW&) = delete;
  FileW& operator=(const FileW&) = delete;
  // Closes, so that the buffer is written out.
  ~FileW() override;

  // Flushes and closes any open file first. create true replaces or creates
  // the file; false opens an existing one and fails when there is none.
  // Writing starts at offset 0 either way.
  bool open(const wchar_t* name, bool create);
  // Writes out the buffered bytes and closes. True when the file was open and
  // every write since open succeeded in full; false when any failed.
  bool close();

  void write(const void* bytes, uint32_t count);
  void write_byte(uint8_t b);
  // A place for up to n more bytes (n at most the buffer size) right in the
  // buffer, which saves encoders a copy; they write there and commit how many
  // they wrote.
  uint8_t* room(uint32_t n) {
    if (kBufferSize - used_ < n) {
      write_out(buffer_.get(), used_);
      used_ = 0;
    }
    return buffer_.get() + used_;
  }
  void commit(uint32_t n) { used_ += n; }

  // Writes out the buffer and asks the system to put the file's data on the
  // disk (FlushFileBuffers). True when that and every earlier write succeeded.
  bool flush_to_disk();

  bool is_open() const { return static_cast<bool>(file_); }
  // True while every write since open succeeded in full.
  bool ok() const { return !failed_; }
  // The system's error of the first write, flush or close that failed since
  // open (ERROR_HANDLE_DISK_FULL for a write cut short without one);
  // ERROR_SUCCESS while none has.
  DWORD error() const { return error_; }

 private:
  void write_out(const void* bytes, uint32_t count);
  // Marks the file as failed, keeping the first failure's error.
  void fail(DWORD error);

  AutoCloseFile file_;
  const std::unique_ptr<uint8_t[]> buffer_;  // kBufferSize bytes
  uint32_t used_ = 0;
  bool failed_ = false;
  DWORD error_ = ERROR_SUCCESS;
};

}  // namespace zevo
