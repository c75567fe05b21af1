// The view's wrap records, one per document line at the same index, in a gap
// buffer of pointers (edits cluster, so the gap moves little). The records
// come from the table's own pool of fixed-size slots, 64 KB at a time: a
// general allocator would add 8 to 12 bytes of header to each 12-byte
// record, almost doubling the view's memory for a file of short lines.
#pragma once

#include "base/gapbuf.h"
#include "base/object.h"
#include "editor/view/wrap_line_record.h"

namespace scrivel {
namespace view {

class WrapTable : public zevo::Object {
 public:
  explicit WrapTable(unsigned room = 40) : records_(room) {}
  WrapTable(const WrapTable&) = delete;
  WrapTable& operator=(const WrapTable&) = delete;
  ~WrapTable() override;

  unsigned size() const { return records_.size(); }
  WLine& operator[](unsigned i) { return *records_[i]; }
  const WLine& operator[](unsigned i) const { return *records_[i]; }

  // Inserts an empty record before index i and returns it (throws
  // std::bad_alloc, inserting nothing).
  WLine& insert_at(unsigned i);
  // Removes and destroys n records from index i.
  void remove_at(unsigned i, unsigned n);

  // Bytes held, for the benchmarks: pointers, slots and row arrays aside.
  size_t pool_bytes() const { return blocks_ * kBlockBytes; }
  unsigned pointer_capacity() const { return records_.capacity(); }

 private:
  static constexpr size_t kBlockBytes = 64 * 1024;

  // A free slot holds the next free slot.
  union Slot {
    Slot* next_free;
    alignas(WLine) unsigned char record[sizeof(WLine)];
  };
  struct Block {
    Block* next;
    Slot slots[(kBlockBytes - sizeof(Block*)) / sizeof(Slot)];
  };
  static_assert(sizeof(Block) <= kBlockBytes, "a block fits its allocation");

  void* take_slot();
  void give_back(void* slot);

  zevo::gapbuf<WLine*> records_;  // the records are owned (in slots of blocks_)
  Block* first_block_ = nullptr;  // owned, a list through Block::next
  Slot* free_ = nullptr;          // the free slots, a list through next_free
  size_t blocks_ = 0;
};

}  // namespace view
}  // namespace scrivel
