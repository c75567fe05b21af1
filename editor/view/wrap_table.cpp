#include "editor/view/wrap_table.h"

#include "base/invariant.h"

#include <algorithm>
#include <new>

namespace scrivel {
namespace view {

namespace {
// The pool class of an array of `capacity` ends (one of capacity_for's
// values), or kPooledClasses and above for the heap.
unsigned class_of(unsigned capacity) {
  unsigned k = 0;
  for (unsigned c = 2; c < capacity; c = WLine::next_capacity(c))
    ++k;
  return k;
}
}  // namespace

WrapTable::WrapTable(unsigned room) : records_(room), record_pool_(sizeof(WLine)) {
  unsigned capacity = 2;
  for (unsigned k = 0; k < kPooledClasses; ++k, capacity = WLine::next_capacity(capacity))
    array_pools_[k] = std::make_unique<SlotPool>(capacity * sizeof(uint32_t));
}

// The records and their arrays go back to the pools, which are still whole:
// members end after the destructor's body.
WrapTable::~WrapTable() {
  remove_at(0, size());
}

bool WrapTable::reserve(unsigned i, unsigned count) {
  if (!record_pool_.reserve(count)) return false;
  // The gap buffer grows only on an insertion: count placeholders go in
  // where the records will and come out again, which leaves a gap of more
  // than count slots there. The gap moves with the insertions after, and
  // removals only widen it.
  for (unsigned k = 0; k < count; ++k) {
    if (!records_.try_insert_at(i + k, nullptr)) {
      records_.remove_at(i, k);
      return false;
    }
  }
  records_.remove_at(i, count);
  return true;
}

WLine& WrapTable::insert_at(unsigned i) {
  void* slot = record_pool_.take();
  if (!slot) throw std::bad_alloc();
  WLine* record = new (slot) WLine();
  if (!records_.try_insert_at(i, record)) {
    record_pool_.give_back(slot);
    throw std::bad_alloc();
  }
  return *record;
}

void WrapTable::remove_at(unsigned i, unsigned n) {
  for (unsigned k = i; k < i + n; ++k) {
    WLine* record = records_[k];
    release_rows(*record);
    record->~WLine();
    record_pool_.give_back(record);
  }
  records_.remove_at(i, n);
}

uint32_t* WrapTable::new_array(unsigned capacity) {
  unsigned k = class_of(capacity);
  if (k < kPooledClasses) return static_cast<uint32_t*>(array_pools_[k]->take());
  return new (std::nothrow) uint32_t[capacity];
}

void WrapTable::free_array(uint32_t* array, unsigned capacity) {
  unsigned k = class_of(capacity);
  if (k < kPooledClasses)
    array_pools_[k]->give_back(array);
  else
    delete[] array;
}

void WrapTable::release_rows(WLine& w) {
  if (w.rows_ >= 2) free_array(w.array_, WLine::capacity_for(w.rows_));
  w.rows_ = 0;
  w.end_ = 0;
}

bool WrapTable::add_row(WLine& w, uint32_t end) {
  unsigned r = w.rows_;
  // Every row holds at least one unit: the ends ascend from above 0 (only an
  // empty line's one row ends at 0).
  LUMORA_INVARIANT(r == 0 || (w.row_end(0) > 0 && end > w.row_end(r - 1)));
  if (r == 0) {
    w.end_ = end;
  } else if (r == 1) {
    uint32_t* array = new_array(2);
    if (!array) return false;
    array[0] = w.end_;
    array[1] = end;
    w.array_ = array;
  } else {
    unsigned capacity = WLine::capacity_for(r);
    if (r == capacity) {
      uint32_t* bigger = new_array(WLine::next_capacity(capacity));
      if (!bigger) return false;
      std::copy(w.array_, w.array_ + r, bigger);
      free_array(w.array_, capacity);
      w.array_ = bigger;
    }
    w.array_[r] = end;
  }
  w.rows_ = r + 1;
  return true;
}

void WrapTable::end_last_row(WLine& w, uint32_t end) {
  if (w.rows_ == 0) {
    w.end_ = end;
    w.rows_ = 1;
  } else if (w.rows_ == 1) {
    w.end_ = end;
  } else {
    w.array_[w.rows_ - 1] = end;
  }
}

bool WrapTable::cut_rows(WLine& w, unsigned n) {
  unsigned r = w.rows_;
  LUMORA_INVARIANT(n <= r);
  if (n >= r) return true;
  bool exact = true;
  if (r >= 2) {
    unsigned capacity = WLine::capacity_for(r);
    if (n <= 1) {
      uint32_t first = n == 1 ? w.array_[0] : 0;
      free_array(w.array_, capacity);
      w.end_ = first;
    } else if (WLine::capacity_for(n) < capacity) {
      // The capacity follows the row count, so a shorter record moves to a
      // smaller array (a pool slot: cheap when an edit cuts and re-adds).
      uint32_t* const old = w.array_;
      uint32_t* smaller = new_array(WLine::capacity_for(n));
      if (smaller) {
        std::copy(old, old + n, smaller);
        w.array_ = smaller;
      } else {
        // One row to where row n - 1 ended: what follows is wrapped after
        // it as it would have been, only the first rows are not broken.
        w.end_ = old[n - 1];  // the union's other member: old is kept apart
        n = 1;
        exact = false;
      }
      free_array(old, capacity);
    }
  }
  w.rows_ = n;
  return exact;
}

size_t WrapTable::pool_bytes() const {
  size_t bytes = record_pool_.bytes();
  for (const std::unique_ptr<SlotPool>& pool : array_pools_)
    bytes += pool->bytes();
  return bytes;
}

}  // namespace view
}  // namespace scrivel
