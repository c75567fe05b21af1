#include "editor/doc/line_arena.h"

#include "base/invariant.h"

#include <windows.h>

#include <atomic>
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

}  // namespace

struct LineRegion {
  uint32_t live;       // blocks not yet released, plus one while it is being carved
  uint32_t slab_live;  // in the first region of a slab: its regions not yet emptied
  LineRegion* slab;    // the first region of the slab this one belongs to
};

namespace {

using Region = LineRegion;

CarveState g_state;  // the carving of allocate_line_block
// Carvers on several threads make and free slabs at once.
std::atomic<size_t> g_slabs{0};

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

// A carving's state between calls, checked in the Checked build: the region
// being carved lies on a 64 KB boundary inside its slab, is in use from its
// header up to `used` within its 64 KB, still counts its carving, and the
// next region to carve, if any, follows it in the same slab.
bool carving_holds(const CarveState& s) {
  if (!s.current) return s.used == 0 && !s.next;
  const uint8_t* current = reinterpret_cast<const uint8_t*>(s.current);
  const uint8_t* slab = reinterpret_cast<const uint8_t*>(s.current->slab);
  return g_slabs > 0 && reinterpret_cast<uintptr_t>(current) % kRegionBytes == 0 &&
         current >= slab && current < slab + kRegionBytes * kRegionsPerSlab &&
         s.current->slab->slab_live > 0 && s.current->live > 0 && s.used >= sizeof(Region) &&
         s.used <= kRegionBytes &&
         (!s.next || (reinterpret_cast<const uint8_t*>(s.next) == current + kRegionBytes &&
                      s.next->slab == s.current->slab));
}

void* carve(CarveState& s, size_t bytes) {
  if (bytes > SIZE_MAX - kRegionBytes) return nullptr;
  bytes = (bytes + 3) & ~static_cast<size_t>(3);
  if (bytes > kLargeBlock) {
    Region* own = new_slab(sizeof(Region) + bytes, 1);
    return own ? start_region(own, own) + 1 : nullptr;
  }
  if (!s.current || s.used + bytes > kRegionBytes) {
    Region* fresh;
    if (s.next) {
      fresh = start_region(s.next, s.next->slab);
    } else {
      Region* slab = new_slab(kRegionBytes * kRegionsPerSlab, kRegionsPerSlab);
      if (!slab) return nullptr;
      fresh = start_region(slab, slab);
    }
    s.next = reinterpret_cast<Region*>(reinterpret_cast<uint8_t*>(fresh) + kRegionBytes);
    if (reinterpret_cast<uint8_t*>(s.next) ==
        reinterpret_cast<uint8_t*>(fresh->slab) + kRegionBytes * kRegionsPerSlab) {
      s.next = nullptr;
    } else {
      s.next->slab = fresh->slab;
    }
    // The full region keeps only the counts of its blocks from now on.
    if (s.current) drop_count(s.current);
    s.current = fresh;  // its count of one stands for the carving
    s.used = sizeof(Region);
  }
  void* block = reinterpret_cast<uint8_t*>(s.current) + s.used;
  s.used += bytes;
  ++s.current->live;
  LUMORA_INVARIANT(carving_holds(s));
  return block;
}

}  // namespace

void* allocate_line_block(size_t bytes) noexcept {
  return carve(g_state, bytes);
}

void release_line_block(void* block) noexcept {
  if (block) drop_count(region_of(block));
  LUMORA_INVARIANT(carving_holds(g_state));
}

void* LineCarver::allocate(size_t bytes) noexcept {
  return carve(state_, bytes);
}

LineCarver::~LineCarver() {
  if (!state_.current) return;
  // The regions of the slab after the current one were never begun: none
  // will hold a block. The current one's count of its carving goes last, so
  // that the slab goes once its blocks are all released.
  Region* slab = state_.current->slab;
  for (Region* r = state_.next; r;
       r = reinterpret_cast<Region*>(reinterpret_cast<uint8_t*>(r) + kRegionBytes)) {
    --slab->slab_live;
    if (reinterpret_cast<uint8_t*>(r) + kRegionBytes ==
        reinterpret_cast<uint8_t*>(slab) + kRegionBytes * kRegionsPerSlab)
      break;
  }
  drop_count(state_.current);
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
