// The view's wrap records, one per document line at the same index, in a gap
// buffer of pointers (edits cluster, so the gap moves little). Records and
// the row arrays of wrapped lines come from the table's own pools, with no
// header per allocation:
//
//   record            12 bytes per line (SlotPool)
//   row ends, rows>=2 2, 3, 4, 6 ... 64 ends in pools by size, larger ones
//                     from the heap
//
// For a file of 50-byte lines that is 12 + 4 bytes per line unwrapped; a
// general allocator would add 8 to 12 bytes to each record and each array.
#pragma once

#include "base/gapbuf.h"
#include "base/object.h"
#include "editor/view/slot_pool.h"
#include "editor/view/wrap_line_record.h"

#include <memory>

namespace scrivel {
namespace view {

class WrapTable : public zevo::Object {
 public:
  explicit WrapTable(unsigned room = 40);
  WrapTable(const WrapTable&) = delete;
  WrapTable& operator=(const WrapTable&) = delete;
  ~WrapTable() override;

  unsigned size() const { return records_.size(); }
  WLine& operator[](unsigned i) { return *records_[i]; }
  const WLine& operator[](unsigned i) const { return *records_[i]; }

  // Makes sure that the next `count` insertions from index i on (each at
  // the index after the one before, with removals between them allowed)
  // cannot fail; false when memory ran out. The document asks for this
  // before it changes, so that the view can always follow its change.
  bool reserve(unsigned i, unsigned count);
  // Inserts an empty record (no rows, width 0) before index i and returns it.
  // Without room reserved, running out of memory throws std::bad_alloc and
  // inserts nothing.
  WLine& insert_at(unsigned i);
  // Removes and destroys n records from index i.
  void remove_at(unsigned i, unsigned n);

  // Appends a row ending at `end` to w; false when the row array cannot
  // grow (w is as it was).
  bool add_row(WLine& w, uint32_t end);
  // Makes the last row of w end at `end` (one row when it has none): the
  // way out when add_row fails, which needs no memory.
  void end_last_row(WLine& w, uint32_t end);
  // Keeps the first n rows of w (n <= rows). False when the smaller array it
  // moves to cannot be had: w then keeps one row, ending where row n - 1
  // ended.
  bool cut_rows(WLine& w, unsigned n);

  // Bytes held, for the benchmarks.
  size_t pool_bytes() const;
  unsigned pointer_capacity() const { return records_.capacity(); }

 private:
  static constexpr unsigned kPooledClasses = 11;  // arrays of 2, 3, 4, 6 ... 64 ends

  // The row arrays of the records: a pool slot, or from the heap above 64
  // ends; null when memory ran out. The table is their one owner; a record holds its array as a
  // plain pointer in the union that keeps it at 12 bytes, and release_rows frees it (remove_at and
  // the destructor run it for every record).
  uint32_t* new_array(unsigned capacity);
  void free_array(uint32_t* array, unsigned capacity);
  void release_rows(WLine& w);

  zevo::gapbuf<WLine*> records_;  // the records are owned (slots of record_pool_)
  SlotPool record_pool_;
  std::unique_ptr<SlotPool> array_pools_[kPooledClasses];  // class k: the k-th capacity
};

}  // namespace view
}  // namespace scrivel
