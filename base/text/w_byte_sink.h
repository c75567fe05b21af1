// A staging buffer on the stack for the encoders that produce their bytes a
// few at a time: the bytes reach the FileW in chunks of up to 8 KB, one write
// call each, instead of one call per byte. The file's content is the same
// either way.
#pragma once

#include "base/file_w.h"

#include <cstddef>
#include <cstdint>

namespace zevo {

class ByteSink {
 public:
  static constexpr size_t kSize = 0x2000;

  explicit ByteSink(FileW& file) : file_(file) {}
  ByteSink(const ByteSink&) = delete;
  ByteSink& operator=(const ByteSink&) = delete;
  ~ByteSink() { flush(); }

  // A place for up to n more bytes (n at most kSize); the caller writes them
  // and hands the new end to commit.
  uint8_t* room(size_t n) {
    if (kSize - used_ < n) flush();
    return buffer_ + used_;
  }
  void commit(uint8_t* end) { used_ = static_cast<size_t>(end - buffer_); }

  void flush() {
    if (used_) file_.write(buffer_, static_cast<uint32_t>(used_));
    used_ = 0;
  }

 private:
  FileW& file_;  // not owned
  size_t used_ = 0;
  uint8_t buffer_[kSize];
};

}  // namespace zevo
