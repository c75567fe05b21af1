#include "base/file_w.h"

#include <cstring>

namespace zevo {

FileW::FileW() : buffer_(new uint8_t[kBufferSize]) {}

FileW::~FileW() {
  close();
  delete[] buffer_;
}

bool FileW::open(const wchar_t* name, bool create) {
  close();
  file_ = CreateFileW(name, GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                      create ? CREATE_ALWAYS : OPEN_EXISTING,
                      FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  used_ = 0;
  failed_ = false;
  return file_ != INVALID_HANDLE_VALUE;
}

void FileW::write_out(const void* bytes, uint32_t count) {
  DWORD written = 0;
  if (!WriteFile(file_, bytes, count, &written, nullptr) || written != count) failed_ = true;
}

bool FileW::close() {
  if (!is_open()) return false;
  if (used_) write_out(buffer_, used_);
  used_ = 0;
  if (!CloseHandle(file_)) failed_ = true;
  file_ = INVALID_HANDLE_VALUE;
  return !failed_;
}

void FileW::write(const void* bytes, uint32_t count) {
  const uint8_t* in = static_cast<const uint8_t*>(bytes);
  while (count >= kBufferSize - used_) {
    uint32_t part = kBufferSize - used_;
    std::memcpy(buffer_ + used_, in, part);
    write_out(buffer_, kBufferSize);
    used_ = 0;
    in += part;
    count -= part;
  }
  std::memcpy(buffer_ + used_, in, count);
  used_ += count;
}

void FileW::write_byte(uint8_t b) {
  if (kBufferSize - used_ <= 1) {
    write_out(buffer_, used_);
    used_ = 0;
  }
  buffer_[used_++] = b;
}

bool FileW::flush_to_disk() {
  if (!is_open()) return false;
  if (used_) write_out(buffer_, used_);
  used_ = 0;
  if (!FlushFileBuffers(file_)) failed_ = true;
  return !failed_;
}

}  // namespace zevo
