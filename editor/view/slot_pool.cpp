#include "editor/view/slot_pool.h"

#include <new>

namespace scrivel {
namespace view {

SlotPool::~SlotPool() {
  while (blocks_list_) {
    Block* next = blocks_list_->next;
    ::operator delete(blocks_list_);
    blocks_list_ = next;
  }
}

void* SlotPool::take() {
  if (!free_) {
    // The pool is the allocator here: it takes raw 64 KB blocks from the
    // global allocator and frees them in its destructor, the one place that
    // walks the list. The block's first slot-sized piece holds the link to
    // the next block.
    char* block = static_cast<char*>(::operator new(kBlockBytes));
    reinterpret_cast<Block*>(block)->next = blocks_list_;
    blocks_list_ = reinterpret_cast<Block*>(block);
    ++blocks_;
    size_t first = (sizeof(Block) + slot_bytes_ - 1) / slot_bytes_ * slot_bytes_;
    for (size_t at = kBlockBytes - slot_bytes_; at >= first; at -= slot_bytes_) {
      FreeSlot* slot = reinterpret_cast<FreeSlot*>(block + at);
      slot->next = free_;
      free_ = slot;
    }
  }
  FreeSlot* slot = free_;
  free_ = slot->next;
  return slot;
}

void SlotPool::give_back(void* slot) {
  FreeSlot* s = static_cast<FreeSlot*>(slot);
  s->next = free_;
  free_ = s;
}

}  // namespace view
}  // namespace scrivel
