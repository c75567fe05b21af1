#include "editor/doc/line_arena.h"

#include <windows.h>

#include <cstdint>

namespace scrivel {
namespace doc {

namespace {

// 64 KB is the allocation granularity of Windows: every region VirtualAlloc
// makes begins on such a boundary, which is what region_of relies on.
constexpr size_t kRegionBytes = 64 * 1024;
// Larger blocks get a region of their own, so that at most a quarter of a
// region is left unused at its end.
constexpr size_t kLargeBlock = 16 * 1024;

struct Region {
  uint32_t live;  // blocks not yet released, plus one while it is being carved
  uint32_t reserved;
};

Region* g_current = nullptr;  // the region being carved; null before the first block
size_t g_used = 0;            // bytes of g_current in use, its header included
size_t g_regions = 0;

Region* region_of(void* block) {
  return reinterpret_cast<Region*>(reinterpret_cast<uintptr_t>(block) & ~(kRegionBytes - 1));
}

Region* new_region(size_t bytes) {
  void* memory = VirtualAlloc(nullptr, bytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
  if (!memory) return nullptr;
  ++g_regions;
  Region* region = static_cast<Region*>(memory);
  region->live = 1;
  return region;
}

void drop_count(Region* region) {
  if (--region->live > 0) return;
  VirtualFree(region, 0, MEM_RELEASE);
  --g_regions;
}

}  // namespace

void* allocate_line_block(size_t bytes) noexcept {
  if (bytes > SIZE_MAX - kRegionBytes) return nullptr;
  bytes = (bytes + 3) & ~static_cast<size_t>(3);
  if (bytes > kLargeBlock) {
    Region* own = new_region(sizeof(Region) + bytes);
    return own ? own + 1 : nullptr;
  }
  if (!g_current || g_used + bytes > kRegionBytes) {
    Region* fresh = new_region(kRegionBytes);
    if (!fresh) return nullptr;
    // The full region keeps only the counts of its blocks from now on.
    if (g_current) drop_count(g_current);
    g_current = fresh;  // its count of one stands for the carving
    g_used = sizeof(Region);
  }
  void* block = reinterpret_cast<uint8_t*>(g_current) + g_used;
  g_used += bytes;
  ++g_current->live;
  return block;
}

void release_line_block(void* block) noexcept {
  if (block) drop_count(region_of(block));
}

size_t line_regions_held() noexcept {
  return g_regions;
}

}  // namespace doc
}  // namespace scrivel
