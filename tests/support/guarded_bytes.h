// Bytes placed so that they end exactly where an inaccessible page begins:
// a decoder that reads even one byte past the end faults at once instead of
// quietly reading whatever follows. The bytes themselves are read-only, as
// a mapped file opened for reading is.
//
//   [ ... padding | bytes ][ PAGE_NOACCESS ]
//                         ^ end()
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace lumora_test {

class GuardedBytes {
 public:
  explicit GuardedBytes(const std::string& bytes);
  GuardedBytes(const GuardedBytes&) = delete;
  GuardedBytes& operator=(const GuardedBytes&) = delete;
  ~GuardedBytes();

  const uint8_t* begin() const { return begin_; }
  const uint8_t* end() const { return end_; }
  size_t size() const { return static_cast<size_t>(end_ - begin_); }

 private:
  void* block_;  // owned: VirtualAlloc'ed, data pages then the guard page
  const uint8_t* begin_;
  const uint8_t* end_;
};

}  // namespace lumora_test
