// The base library's allocator object. String buffers, storage arrays and the
// command-line pointer list allocate through it; it forwards to the global
// allocator (there is no small-object pool). Callers pass the block's size
// back on release.
#pragma once

#include <cstddef>

namespace zevo {

class MemoryManager {
 public:
  MemoryManager() = default;
  MemoryManager(const MemoryManager&) = delete;
  MemoryManager& operator=(const MemoryManager&) = delete;

  // The allocator's own path: raw blocks by design, owned by the caller
  // (String's buffer, storage's array), which hands the size back.
  void* alloc(size_t bytes) { return ::operator new(bytes); }
  void dealloc(void* block, size_t bytes) { ::operator delete(block, bytes); }
};

// The process-wide instance, published by the process start-up.
MemoryManager& mem();

}  // namespace zevo
