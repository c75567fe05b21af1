#include "base/file_r.h"

namespace zevo {

bool FileR::open(const wchar_t* name) {
  close();
  file_.reset(CreateFileW(name, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN,
                          nullptr));
  if (!file_) return false;
  size_ = GetFileSize(file_.get(), nullptr);
  if (size_ == INVALID_FILE_SIZE && GetLastError() != NO_ERROR) {
    close();
    return false;
  }
  if (size_ == 0) {
    base_ = reinterpret_cast<const uint8_t*>(&size_);
    return true;
  }
  mapping_.reset(CreateFileMappingW(file_.get(), nullptr, PAGE_READONLY, 0, 0, nullptr));
  if (mapping_) view_.reset(MapViewOfFile(mapping_.get(), FILE_MAP_READ, 0, 0, 0));
  if (!view_) {
    close();
    return false;
  }
  base_ = static_cast<const uint8_t*>(view_.get());
  return true;
}

void FileR::close() {
  base_ = nullptr;
  size_ = 0;
  view_.reset();
  mapping_.reset();
  file_.reset();
}

}  // namespace zevo
