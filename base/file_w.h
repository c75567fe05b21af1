// Sequential file output through a fixed 64 KB buffer: one WriteFile per
// 65536 bytes. Any failed or short write is remembered, and close reports
// whether every byte reached the file, so that a failed save is never taken
// for a good one; error() keeps the system's reason of the first failure.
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
  // Creates a file that must not exist yet (it fails with ERROR_FILE_EXISTS
  // when one does), so that a file someone else is writing is never taken
  // over.
  bool open_new(const wchar_t* name);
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
  // The system's error of the first failure since the last open began (the
  // open's own included); ERROR_SUCCESS while there was none. A write that
  // the system took short without an error counts as ERROR_DISK_FULL, the
  // one reason a file on a disk takes fewer bytes.
  DWORD error() const { return error_; }

 private:
  bool open_with(const wchar_t* name, DWORD disposition);
  void write_out(const void* bytes, uint32_t count);
  // Marks the file as failed; the first reason stays.
  void fail(DWORD error);

  AutoCloseFile file_;
  const std::unique_ptr<uint8_t[]> buffer_;  // kBufferSize bytes
  uint32_t used_ = 0;
  bool failed_ = false;
  DWORD error_ = ERROR_SUCCESS;
};

}  // namespace zevo
