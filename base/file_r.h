// A whole file mapped read-only into memory: the text reader decodes straight
// from the mapping, so reading never copies the file.
//
//   file_ ──CreateFileMappingW──► mapping_ ──MapViewOfFile──► view_ ◄── base_
//
// Each stage owns its handle and releases it itself. close lets go of the
// view first, then the mapping, then the file; the members are declared in
// the order they are opened, so that their own destruction would do the
// same.
#pragma once

#include "base/object.h"
#include "base/scoped_handles.h"

#include <windows.h>

#include <cstdint>

namespace zevo {

class FileR : public Object {
 public:
  FileR() = default;
  // Not copyable, and not movable either: base_ may point at size_.
  FileR(const FileR&) = delete;
  FileR& operator=(const FileR&) = delete;
  ~FileR() override { close(); }

  // Closes any open file, then opens and maps the named one. False, and
  // closed, on any failure.
  bool open(const wchar_t* name);
  void close();

  bool is_open() const { return static_cast<bool>(file_); }
  // Size in bytes (the low 32 bits).
  uint32_t size() const { return size_; }
  // The first byte; for an empty file a readable pointer to zero bytes.
  const uint8_t* base() const { return base_; }

 private:
  AutoCloseFile file_;
  AutoCloseHandle mapping_;  // empty for an empty file
  AutoUnmapView view_;       // the whole file; empty for an empty file
  uint32_t size_ = 0;
  // The first byte of the file: in view_, or &size_ for an empty file
  // (nothing is mapped then); null while closed.
  const uint8_t* base_ = nullptr;
};

}  // namespace zevo
