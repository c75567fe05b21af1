#include "base/file_w.h"

#include <cstring>

namespace zevo {

FileW::FileW() : buffer_(std::make_unique<uint8_t[]>(kBufferSize)) {}

FileW::~FileW() {
  close();
}

bool FileW::open(const wchar_t* name, bool create) {
  close();
  file_.reset(CreateFileW(name, GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                          create ? CREATE_ALWAYS : OPEN_EXISTING,
                          FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
  used_ = 0;
  failed_ = false;
  error_ = ERROR_SUCCESS;
  return is_open();
}

void FileW::write_out(const void* bytes, uint32_t count) {
  DWORD written = 0;
  if (!WriteFile(file_.get(), bytes, count, &written, nullptr))
    fail(GetLastError());
  else if (written != count)
    fail(ERROR_HANDLE_DISK_FULL);  // a short write: no room for the rest
}

void FileW::fail(DWORD error) {
  if (!failed_) error_ = error;
  failed_ = true;
}

bool FileW::close() {
  if (!is_open()) return false;
  if (used_) write_out(buffer_.get(), used_);
  used_ = 0;
  // The last close can still report a failed write of cached data.
  if (!file_.close()) fail(GetLastError());
  return !failed_;
}

void FileW::write(const void* bytes, uint32_t count) {
  const uint8_t* in = static_cast<const uint8_t*>(bytes);
  while (count >= kBufferSize - used_) {
    uint32_t part = kBufferSize - used_;
    std::memcpy(buffer_.get() + used_, in, part);
    write_out(buffer_.get(), kBufferSize);
    used_ = 0;
    in += part;
    count -= part;
  }
  std::memcpy(buffer_.get() + used_, in, count);
  used_ += count;
}

void FileW::write_byte(uint8_t b) {
  if (kBufferSize - used_ <= 1) {
    write_out(buffer_.get(), used_);
    used_ = 0;
  }
  buffer_[used_++] = b;
}

bool FileW::flush_to_disk() {
  if (!is_open()) return false;
  if (used_) write_out(buffer_.get(), used_);
  used_ = 0;
  if (!FlushFileBuffers(file_.get())) fail(GetLastError());
  return !failed_;
}

}  // namespace zevo
