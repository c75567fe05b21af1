#include "editor/view/wrap_table.h"

#include <new>

namespace scrivel {
namespace view {

WrapTable::~WrapTable() {
  remove_at(0, size());
  while (first_block_) {
    Block* next = first_block_->next;
    ::operator delete(first_block_);
    first_block_ = next;
  }
}

WLine& WrapTable::insert_at(unsigned i) {
  void* slot = take_slot();
  WLine* record = new (slot) WLine();
  try {
    records_.insert_at(i, record);
  } catch (...) {
    give_back(slot);
    throw;
  }
  return *record;
}

void WrapTable::remove_at(unsigned i, unsigned n) {
  for (unsigned k = i; k < i + n; ++k) {
    WLine* record = records_[k];
    record->~WLine();
    give_back(record);
  }
  records_.remove_at(i, n);
}

void* WrapTable::take_slot() {
  if (!free_) {
    Block* block = static_cast<Block*>(::operator new(sizeof(Block)));
    block->next = first_block_;
    first_block_ = block;
    ++blocks_;
    // Thread the new slots onto the free list, first slot first.
    for (size_t k = sizeof(block->slots) / sizeof(Slot); k-- > 0;) {
      block->slots[k].next_free = free_;
      free_ = &block->slots[k];
    }
  }
  Slot* slot = free_;
  free_ = slot->next_free;
  return slot;
}

void WrapTable::give_back(void* slot) {
  Slot* s = static_cast<Slot*>(slot);
  s->next_free = free_;
  free_ = s;
}

}  // namespace view
}  // namespace scrivel
