#include "tests/support/address_space_hog.h"

#include <windows.h>

#include <cstddef>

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
  // The room goes back in the largest blocks, so that it is a few whole
  // pieces: a reader's 4 MB view fits, and the growth of what is tested is
  // what meets the end.
  size_t given = 0;
  while (room > 0 && given < blocks_.size()) {
    room -= blocks_[given].size < room ? blocks_[given].size : room;
    VirtualFree(blocks_[given].p, 0, MEM_RELEASE);
    ++given;
  }
  blocks_.erase(blocks_.begin(), blocks_.begin() + static_cast<std::ptrdiff_t>(given));
}

AddressSpaceHog::~AddressSpaceHog() {
  for (const Block& b : blocks_)
    VirtualFree(b.p, 0, MEM_RELEASE);
}

}  // namespace lumora_test
