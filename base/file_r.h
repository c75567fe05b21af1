// A whole file mapped read-only into memory: the text reader decodes straight
// from the mapping, so reading never copies the file.
#pragma once

#include "base/object.h"

#include <windows.h>

#include <cstdint>

namespace zevo {

class FileR : public Object {
 public:
  FileR() = default;
  FileR(const FileR&) = delete;
  FileR& operator=(const FileR&) = delete;
  ~FileR() override { close(); }

  // Closes any open file, then opens and maps the named one. False, and
  // closed, on any failure.
  bool open(const wchar_t* name);
  void close();

  bool is_open() const { return file_ != INVALID_HANDLE_VALUE; }
  // Size in bytes (the low 32 bits).
  uint32_t size() const { return size_; }
  // The first byte; for an empty file a readable pointer to zero bytes.
  const uint8_t* base() const { return base_; }

 private:
  HANDLE file_ = INVALID_HANDLE_VALUE;
  HANDLE mapping_ = nullptr;
  uint32_t size_ = 0;
  // The mapped view, or &size_ for an empty file (nothing is mapped then).
  const uint8_t* base_ = nullptr;
};

}  // namespace zevo
