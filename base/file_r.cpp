/*
 * Maps a file for reading, whole or through a moving window: open stores the size and window
 * limit, and move_view works from these and the mapping, so it needs a successful open of a
 * non-empty file first.
 */
#include "base/file_r.h"

namespace zevo {

bool FileR::open(const wchar_t* name, uint32_t view_bytes) {
  close();
  file_.reset(CreateFileW(name, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN,
                          nullptr));
  if (!file_) return false;
  LARGE_INTEGER size;
  if (!GetFileSizeEx(file_.get(), &size)) {
    close();
    return false;
  }
  size_ = static_cast<uint64_t>(size.QuadPart);
  view_bytes_ = view_bytes;
  // Windows cannot map an empty file, so base_ gets a non-null address while view_size_ stays 0
  // from close.
  if (size_ == 0) {
    base_ = reinterpret_cast<const uint8_t*>(&size_);
    return true;
  }
  mapping_.reset(CreateFileMappingW(file_.get(), nullptr, PAGE_READONLY, 0, 0, nullptr));
  if (!mapping_ || !move_view(0)) {
    close();
    return false;
  }
  return true;
}

bool FileR::move_view(uint64_t offset) {
  base_ = nullptr;
  view_.reset();
  view_offset_ = offset;
  view_size_ = 0;
  const uint64_t rest = size_ - offset;
  if (view_bytes_ == 0 && rest > static_cast<size_t>(-1)) return false;  // cannot be addressed
  // With 150,000 bytes and 65,536 a view, offset 131,072 leaves 18,928, so the last view is
  // shorter.
  const size_t bytes =
      view_bytes_ != 0 && rest > view_bytes_ ? view_bytes_ : static_cast<size_t>(rest);
  view_.reset(MapViewOfFile(mapping_.get(), FILE_MAP_READ, static_cast<DWORD>(offset >> 32),
                            static_cast<DWORD>(offset), bytes));
  if (!view_) return false;
  base_ = static_cast<const uint8_t*>(view_.get());
  view_size_ = bytes;
  return true;
}

void FileR::close() {
  base_ = nullptr;
  size_ = 0;
  view_offset_ = 0;
  view_size_ = 0;
  view_.reset();
  mapping_.reset();
  file_.reset();
}

}  // namespace zevo
