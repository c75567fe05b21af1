#include "tests/support/address_space_hog.h"

#include <windows.h>

namespace lumora_test {

AddressSpaceHog::AddressSpaceHog(size_t room) {
  blocks_.reserve(1 << 16);
  for (size_t size = 64 << 20; size >= 64 << 10; size /= 2) {
    while (blocks_.size() < blocks_.capacity()) {
      void* p = VirtualAlloc(nullptr, size, MEM_RESERVE, PAGE_NOACCESS);
      if (!p) break;
      blocks_.push_back({p, size});
    }
  }
  // The room goes back in the largest blocks that fit in it (the blocks
  // come largest first), so that it is a few whole pieces: a reader's 4 MB
  // view fits, and the growth of what is tested is what meets the end. A
  // rest below the smallest block takes one more of those.
  std::vector<Block> kept;
  kept.reserve(blocks_.size());
  for (const Block& b : blocks_) {
    if (room > 0 && (b.size <= room || b.size == blocks_.back().size)) {
      room -= b.size < room ? b.size : room;
      VirtualFree(b.p, 0, MEM_RELEASE);
    } else {
      kept.push_back(b);
    }
  }
  blocks_.swap(kept);
}

AddressSpaceHog::~AddressSpaceHog() {
  for (const Block& b : blocks_)
    VirtualFree(b.p, 0, MEM_RELEASE);
}

}  // namespace lumora_test
