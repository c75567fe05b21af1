#include "editor/doc/line_arena.h"

#include "base/invariant.h"

#include <windows.h>

#include <cstdint>

namespace scrivel {
namespace doc {

namespace {

// 64 KB is the allocation granularity of Windows: every block VirtualAlloc
// makes begins on such a boundary, which is what region_of relies on.
constexpr size_t kRegionBytes = kLineRegionBytes;
// Regions are taken from the system sixteen at a time: one mapping per
// region made a gigabyte of text into tens of thousands of mappings, more
// than the system allows a process under Wine (and slow to make and free).
constexpr size_t kRegionsPerSlab = 16;
static_assert(kRegionBytes * kRegionsPerSlab == kSlabBytes, "the header tells the slab's size");
// Larger blocks get a region of their own, so that at most a quarter of a
// region is left unused at its end.
constexpr size_t kLargeBlock = 16 * 1024;

struct Region {
  uint32_t live;       // blocks not yet released, plus one while it is being carved
  uint32_t slab_live;  // in the first region of a slab: its regions not yet emptied
  Region* slab;        // the first region of the slab this one belongs to
};

Region* g_current = nullptr;  // the region being carved; null before the first block
size_t g_used = 0;            // bytes of g_current in use, its header included
Region* g_next = nullptr;     // the next region of the current slab to carve, if any
size_t g_slabs = 0;

Region* region_of(void* block) {
  return reinterpret_cast<Region*>(reinterpret_cast<uintptr_t>(block) & ~(kRegionBytes - 1));
}

// A slab of `regions` regions of `bytes` bytes in all; each region keeps
// its own header, filled in when it is first carved.
Region* new_slab(size_t bytes, uint32_t regions) {
  void* memory = VirtualAlloc(nullptr, bytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
  if (!memory) return nullptr;
  ++g_slabs;
  Region* first = static_cast<Region*>(memory);
  first->slab_live = regions;
  return first;
}

Region* start_region(Region* region, Region* slab) {
  region->live = 1;
  region->slab = slab;
  return region;
}

void drop_count(Region* region) {
  // A block released twice, or one not from here, meets a count already 0.
  LUMORA_INVARIANT(region->live > 0 && region->slab->slab_live > 0);
  if (--region->live > 0) return;
  Region* slab = region->slab;
  if (--slab->slab_live > 0) return;
  VirtualFree(slab, 0, MEM_RELEASE);
  --g_slabs;
}

// The arena's state between calls, checked in the Checked build: the region
// being carved lies on a 64 KB boundary inside its slab, is in use from its
// header up to g_used within its 64 KB, still counts its carving, and the next
// region to carve, if any, follows it in the same slab.
bool arena_invariants_hold() {
  if (!g_current) return g_used == 0 && !g_next;
  const uint8_t* current = reinterpret_cast<const uint8_t*>(g_current);
  const uint8_t* slab = reinterpret_cast<const uint8_t*>(g_current->slab);
  return g_slabs > 0 && reinterpret_cast<uintptr_t>(current) % kRegionBytes == 0 &&
         current >= slab && current < slab + kRegionBytes * kRegionsPerSlab &&
         g_current->slab->slab_live > 0 && g_current->live > 0 && g_used >= sizeof(Region) &&
         g_used <= kRegionBytes &&
         (!g_next || (reinterpret_cast<const uint8_t*>(g_next) == current + kRegionBytes &&
                      g_next->slab == g_current->slab));
}

}  // namespace

void* allocate_line_block(size_t bytes) noexcept {
  if (bytes > SIZE_MAX - kRegionBytes) return nullptr;
  bytes = (bytes + 3) & ~static_cast<size_t>(3);
  if (bytes > kLargeBlock) {
    Region* own = new_slab(sizeof(Region) + bytes, 1);
    return own ? start_region(own, own) + 1 : nullptr;
  }
  if (!g_current || g_used + bytes > kRegionBytes) {
    Region* fresh;
    if (g_next) {
      fresh = start_region(g_next, g_next->slab);
    } else {
      Region* slab = new_slab(kRegionBytes * kRegionsPerSlab, kRegionsPerSlab);
      if (!slab) return nullptr;
      fresh = start_region(slab, slab);
    }
    g_next = reinterpret_cast<Region*>(reinterpret_cast<uint8_t*>(fresh) + kRegionBytes);
    if (reinterpret_cast<uint8_t*>(g_next) ==
        reinterpret_cast<uint8_t*>(fresh->slab) + kRegionBytes * kRegionsPerSlab) {
      g_next = nullptr;
    } else {
      g_next->slab = fresh->slab;
    }
    // The full region keeps only the counts of its blocks from now on.
    if (g_current) drop_count(g_current);
    g_current = fresh;  // its count of one stands for the carving
    g_used = sizeof(Region);
  }
  void* block = reinterpret_cast<uint8_t*>(g_current) + g_used;
  g_used += bytes;
  ++g_current->live;
  LUMORA_INVARIANT(arena_invariants_hold());
  return block;
}

void release_line_block(void* block) noexcept {
  if (block) drop_count(region_of(block));
  LUMORA_INVARIANT(arena_invariants_hold());
}

size_t address_space_for_block(size_t bytes) noexcept {
  bytes = (bytes + 3) & ~static_cast<size_t>(3);
  if (bytes <= kLargeBlock) return bytes;
  // The region header, then rounding up to the granularity.
  return (sizeof(Region) + bytes + kRegionBytes - 1) & ~(kRegionBytes - 1);
}

size_t line_slabs_held() noexcept {
  return g_slabs;
}

}  // namespace doc
}  // namespace scrivel
