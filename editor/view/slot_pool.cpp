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

bool SlotPool::add_block() noexcept {
  // The pool is the allocator here: it takes raw 64 KB blocks from the
  // global allocator and frees them in its destructor, the one place that
  // walks the list. The block's first slot-sized piece holds the link to
  // the next block.
  char* block = static_cast<char*>(::operator new(kBlockBytes, std::nothrow));
  if (!block) return false;
  reinterpret_cast<Block*>(block)->next = blocks_list_;
  blocks_list_ = reinterpret_cast<Block*>(block);
  ++blocks_;
  size_t first = (sizeof(Block) + slot_bytes_ - 1) / slot_bytes_ * slot_bytes_;
  for (size_t at = kBlockBytes - slot_bytes_; at >= first; at -= slot_bytes_) {
    FreeSlot* slot = reinterpret_cast<FreeSlot*>(block + at);
    slot->next = free_;
    free_ = slot;
    ++free_count_;
  }
  return true;
}

void* SlotPool::take() noexcept {
  if (!free_ && !add_block()) return nullptr;
  FreeSlot* slot = free_;
  free_ = slot->next;
  --free_count_;
  return slot;
}

void SlotPool::give_back(void* slot) noexcept {
  FreeSlot* s = static_cast<FreeSlot*>(slot);
  s->next = free_;
  free_ = s;
  ++free_count_;
}

bool SlotPool::reserve(size_t count) noexcept {
  while (free_count_ < count) {
    if (!add_block()) return false;
  }
  return true;
}

}  // namespace view
}  // namespace scrivel
