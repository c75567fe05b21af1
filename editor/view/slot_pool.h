// Fixed-size slots carved from 64 KB blocks, with no header per slot. The
// view keeps millions of small wrap records and row arrays: a general
// allocator adds 8 bytes or more to each, which would double the view's
// memory for a file of short lines. Slots go back to a free list; blocks go
// back to the system when the pool ends. Single-threaded.
#pragma once

#include <cstddef>

namespace scrivel {
namespace view {

class SlotPool {
 public:
  // slot_bytes: at least the size of a pointer, a multiple of 4.
  explicit SlotPool(size_t slot_bytes) : slot_bytes_(slot_bytes) {}
  SlotPool(const SlotPool&) = delete;
  SlotPool& operator=(const SlotPool&) = delete;
  ~SlotPool();

  // A slot of slot_bytes; null when memory ran out.
  void* take() noexcept;
  void give_back(void* slot) noexcept;
  // Makes sure that the next `count` takes find their slots; false when
  // memory ran out (the blocks that were had stay in the pool).
  bool reserve(size_t count) noexcept;

  size_t bytes() const { return blocks_ * kBlockBytes; }

 private:
  static constexpr size_t kBlockBytes = 64 * 1024;

  struct FreeSlot {
    FreeSlot* next;
  };
  struct Block {
    Block* next;
  };

  // Carves a new block into free slots; false when memory ran out.
  bool add_block() noexcept;

  size_t slot_bytes_;
  Block* blocks_list_ = nullptr;  // owned, through Block::next
  FreeSlot* free_ = nullptr;      // free slots, through FreeSlot::next
  size_t free_count_ = 0;         // the slots on that list
  size_t blocks_ = 0;
};

}  // namespace view
}  // namespace scrivel
