// Memory for lines. A loaded file becomes one Line per line, and the Windows
// heap would add 8 bytes of header and up to 7 of rounding to each; on C
// source with 54-byte lines that alone is 0.2 bytes per byte of text, about a
// twentieth of the document's memory. Lines are carved instead, in order and
// 4-byte aligned, from regions of 64 KB that carry one count of live blocks:
//
//   region (64 KB, aligned to 64 KB):  [live count | line | line | line | ... free]
//   large block (> 16 KB):             a region of its own, sized to the block
//
// A block's region is found by rounding its address down to 64 KB (every
// block starts within the first 64 KB of its region), so a block needs no
// header. Space freed inside a region is not reused; a slab goes back to the
// system when the last block of its last region is released. Editing a
// loaded file frees and makes lines here and there, and a slab then lives as
// long as one of its lines does: at most 1 MB held per surviving line, in
// exchange for the header and rounding saved on every line.
//
// Used from one thread at a time, as the documents are.
#pragma once

#include <cstddef>
#include <cstdint>

namespace scrivel {
namespace doc {

// A block of at least `bytes` bytes, 4-byte aligned; null when the system has
// no memory left for it.
void* allocate_line_block(size_t bytes) noexcept;
// Releases a block of allocate_line_block (null does nothing).
void release_line_block(void* block) noexcept;

// Every block begins within the first kLineRegionBytes of its region, and a
// region begins on such a boundary, inside one mapping of the system.
constexpr size_t kLineRegionBytes = 64 * 1024;
// Whether two blocks begin in one region: every byte from the lower one's
// start to the end of the higher one then lies in one mapping, readable
// while both live. A scan may so read a run of a loaded text's lines, which
// are carved one after another, as one array (what lies between two of
// them is at most a line's spare capacity and the next one's header).
inline bool in_one_line_region(const void* a, const void* b) {
  return (reinterpret_cast<uintptr_t>(a) ^ reinterpret_cast<uintptr_t>(b)) < kLineRegionBytes;
}

// The address space that a block of `bytes` can take from the system at
// most: a large block's own region, or its share of a slab. Making many
// blocks may take one slab more (kSlabBytes) for the one begun. For holding
// room ahead, where making lines again must not fail.
size_t address_space_for_block(size_t bytes) noexcept;
constexpr size_t kSlabBytes = 16 * 64 * 1024;

// Diagnostics for tests and benchmarks: mappings (slabs of regions, and the
// regions of large blocks) held at present.
size_t line_slabs_held() noexcept;

}  // namespace doc
}  // namespace scrivel
