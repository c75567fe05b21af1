#include "base/file_r.h"

namespace zevo {

bool FileR::open(const wchar_t* name) {
  close();
  file_ = CreateFileW(name, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (file_ == INVALID_HANDLE_VALUE) return false;
  size_ = GetFileSize(file_, nullptr);
  if (size_ == INVALID_FILE_SIZE && GetLastError() != NO_ERROR) {
    close();
    return false;
  }
  if (size_ == 0) {
    base_ = reinterpret_cast<const uint8_t*>(&size_);
    return true;
  }
  mapping_ = CreateFileMappingW(file_, nullptr, PAGE_READONLY, 0, 0, nullptr);
  if (mapping_)
    base_ = static_cast<const uint8_t*>(MapViewOfFile(mapping_, FILE_MAP_READ, 0, 0, 0));
  if (!base_) {
    close();
    return false;
  }
  return true;
}

void FileR::close() {
  if (!is_open()) return;
  if (base_ && base_ != reinterpret_cast<const uint8_t*>(&size_)) UnmapViewOfFile(base_);
  if (mapping_) CloseHandle(mapping_);
  CloseHandle(file_);
  file_ = INVALID_HANDLE_VALUE;
  mapping_ = nullptr;
  base_ = nullptr;
  size_ = 0;
}

}  // namespace zevo
