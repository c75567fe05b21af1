// A file mapped read-only into memory: the text reader decodes straight from
// the mapping, so reading never copies the file.
//
//   file_ ──CreateFileMappingW──► mapping_ ──MapViewOfFile──► view_ ◄── base_
//
// The whole file is mapped by default. A reader of large files asks for
// views of a bounded size instead and moves the view along as it reads:
// a file of a gigabyte then costs a few megabytes of address space and of
// working set, not a gigabyte of each.
//
// Each stage owns its handle and releases it itself. close lets go of the
// view first, then the mapping, then the file; the members are declared in
// the order they are opened, so that their own destruction would do the
// same.
#pragma once

#include "base/object.h"
#include "base/scoped_handles.h"

#include <windows.h>

#include <cstddef>
#include <cstdint>

namespace zevo {

class FileR : public Object {
 public:
  // View offsets are multiples of this (the allocation granularity of Windows).
  static constexpr uint32_t kViewAlignment = 64 * 1024;

  FileR() = default;
  // Not copyable, and not movable either: base_ may point at size_.
  FileR(const FileR&) = delete;
  FileR& operator=(const FileR&) = delete;
  ~FileR() override { close(); }

  // Closes any open file, then opens the named one and maps it from its
  // start: all of it when view_bytes is 0, else at most view_bytes (a
  // multiple of kViewAlignment). False, and closed, on any failure.
  bool open(const wchar_t* name, uint32_t view_bytes = 0);
  void close();

  bool is_open() const { return static_cast<bool>(file_); }
  // Size in bytes (the low 32 bits).
  uint32_t size() const { return static_cast<uint32_t>(size_); }
  uint64_t full_size() const { return size_; }

  // The view: bytes [view_offset(), view_offset() + view_size()) of the file.
  // For an empty file a readable pointer to zero bytes.
  const uint8_t* base() const { return base_; }
  uint64_t view_offset() const { return view_offset_; }
  size_t view_size() const { return view_size_; }
  bool view_reaches_end() const { return view_offset_ + view_size_ == size_; }

  // Replaces the view by one that starts at offset (a multiple of
  // kViewAlignment, below the size), of the size given to open. False when
  // it cannot be mapped; the old view is gone then.
  bool move_view(uint64_t offset);

 private:
  AutoCloseFile file_;
  AutoCloseHandle mapping_;  // empty for an empty file
  AutoUnmapView view_;       // empty for an empty file
  uint64_t size_ = 0;
  uint32_t view_bytes_ = 0;  // 0: the whole file
  uint64_t view_offset_ = 0;
  size_t view_size_ = 0;
  // The first byte of the view: in view_, or &size_ for an empty file
  // (nothing is mapped then); null while closed.
  const uint8_t* base_ = nullptr;
};

}  // namespace zevo
